/*
 * Builds the glossary screen: a tool bar with title, toggle and exit, a letter panel on the left
 * and a bevelled browser frame filling the rest. Choosing a letter sends the browser to that
 * letter's glossary page and sets the window caption through the Glossary functions, which hold
 * the letter-to-page rule apart from the controls. The toggle hides or shows the letter panel and
 * keeps its state in the button's Tag. realign recomputes every control's place whenever the
 * panel's visibility or the window's size changes. Exit, Escape and the close box all return to
 * the modules menu.
 */
#include "screens/Unit2.h"
#include "content/ContentFiles.h"
#include "screens/Unit1.h"
#include "toolkit/Fonts.h"
#include "toolkit/Keyboard.h"
#include "toolkit/PageZoom.h"
#include "toolkit/browser/BrowserFactory.h"
#include "toolkit/paths/Path.h"

#include <QApplication>
#include <QResizeEvent>

tk::TFormRef<TForm2> Form2;

namespace Glossary {

QStringList Letters()
{
    // А Б В Г Д Е И К Л М Н О П Р С Т Ф Ч Ш, by code point: several look
    // like Latin capitals but are not.
    static const char16_t codes[LetterCount] = {0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0418,
                                                0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420,
                                                0x0421, 0x0422, 0x0424, 0x0427, 0x0428};
    QStringList letters;
    for (char16_t code : codes)
        letters << QString(QChar(code));
    return letters;
}

std::optional<LetterChoice> ChooseLetter(int index)
{
    // Any negative index, or one past the last letter, chooses nothing, so the browser and caption
    // stay unchanged.
    if (index < 0 || index >= LetterCount)
        return std::nullopt;
    // Pages are numbered from one: index 0 opens glossary page 1 with the first letter as caption,
    // and index 18 opens page 19.
    return LetterChoice{content::GlossaryPage(index + 1), Letters().at(index)};
}

} // namespace Glossary

namespace {

// What a click on the letter panel's toggle button sets, from the Tag it
// finds: 0 means the panel is shown, any other value that it is hidden.
struct ToggleState {
    QString caption;
    int imageIndex;
    bool panelShown;
    int tag;
};

ToggleState nextToggleState(int tagBefore)
{
    // Tag 0 means the panel is on view now, so the click hides it: caption "Показать", picture 6,
    // Tag 1. Any other Tag shows it again with "Вскрыть", picture 5 and Tag 0.
    if (tagBefore == 0)
        return {QStringLiteral("Показать"), 6, false, 1};
    return {QStringLiteral("Вскрыть"), 5, true, 0};
}

// Fixed sizes that realign lays out by: the tool bar's height, the letter panel's width and the
// height of the strip above the letters.
const int kToolBarHeight = 97;
const int kLetterPanelWidth = 107;
const int kStripHeight = 11;

// The client area inside a panel's two bevels.
QRect insideBevels(const QWidget *panel, int outerWidth, int innerWidth)
{
    // Both bevel widths come from the caller and must match the ones given to SetBevels; for 2 and
    // 2 the rect shrinks by 4 on every side.
    const int inset = outerWidth + innerWidth;
    return panel->rect().adjusted(inset, inset, -inset, -inset);
}

} // namespace

TForm2::TForm2()
{
    SetCaption(QStringLiteral("Основные понятия"));
    setAccessibleName(QStringLiteral("География туризма — основные понятия и термины"));
    SetMaximized(true);
    SetClientSize(800, 600);
    SetColor(QColor(240, 240, 240));

    // Pictures 4 to 6 are the ones the buttons show; the rest stay blank.
    m_images = std::make_unique<tk::TImageList>(16, 16, 8);
    ImageList1 = m_images.get();
    ImageList1->LoadFromResource(4, QStringLiteral(":/assets/toolbar_door.png"));
    ImageList1->LoadFromResource(5, QStringLiteral(":/assets/toolbar_book_closed.png"));
    ImageList1->LoadFromResource(6, QStringLiteral(":/assets/toolbar_book_open.png"));

    ToolBar1 = new tk::TToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->SetColor(QColor(231, 209, 154));
    ToolBar1->SetEdges(true);
    ToolBar1->SetBorderWidth(2);
    ToolBar1->SetButtonSize(61, 39);
    ToolBar1->setFont(tk::MakeFont(QStringLiteral("Microsoft Sans Serif"), 13));
    ToolBar1->SetImages(ImageList1);

    Label1 = new tk::TLabel(ToolBar1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(tk::MakeFont(QStringLiteral("Microsoft Sans Serif"), 21, true));
    Label1->SetFontColor(QColor(255, 0, 0));
    // The spaces place the title; the text keeps all of them.
    Label1->SetCaption(QStringLiteral("                     ОСНОВНЫЕ ПОНЯТИЯ И ТЕРМИНЫ                  "));
    Label1->resize(669, 39);
    ToolBar1->AddControl(Label1);

    ToolButton16 = new tk::TToolButton(ToolBar1);
    ToolButton16->setObjectName(QStringLiteral("ToolButton16"));
    ToolButton16->SetCaption(QStringLiteral("Вскрыть"));
    ToolButton16->SetImageIndex(5);
    ToolButton16->setCursor(Qt::PointingHandCursor);
    ToolButton16->setAccessibleDescription(QStringLiteral("Скрывает и показывает столбец букв"));
    ToolButton16->OnClick = [this] { ToolButton16Click(); };

    auto separator = [this](const char *name, int width) {
        auto *item = new tk::TToolButton(ToolBar1, tk::tbsSeparator);
        item->setObjectName(QLatin1String(name));
        item->SetSeparatorWidth(width);
        return item;
    };
    ToolButton17 = separator("ToolButton17", 44);
    ToolButton2 = separator("ToolButton2", 8);
    ToolButton9 = separator("ToolButton9", 8);
    ToolButton4 = separator("ToolButton4", 8);
    ToolButton6 = separator("ToolButton6", 8);
    ToolButton10 = separator("ToolButton10", 8);
    ToolButton8 = separator("ToolButton8", 8);
    ToolButton3 = separator("ToolButton3", 8);
    ToolButton12 = separator("ToolButton12", 8);
    ToolButton12->SetWrap(true);

    ToolButton13 = new tk::TToolButton(ToolBar1);
    ToolButton13->setObjectName(QStringLiteral("ToolButton13"));
    ToolButton13->SetCaption(QStringLiteral("Выход"));
    ToolButton13->SetImageIndex(4);
    ToolButton13->setCursor(Qt::PointingHandCursor);
    ToolButton13->setAccessibleDescription(QStringLiteral("К модулям курса"));
    ToolButton13->OnClick = [this] { ToolButton13Click(); };

    Panel2 = new tk::TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->SetBevels(tk::BevelStyle::Space, tk::BevelStyle::Lowered, 2);

    Panel4 = new tk::TPanel(Panel2);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->SetColor(QColor(64, 0, 64));

    ListBox1 = new tk::TListBox(Panel2);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->SetColor(QColor(0, 99, 198));
    ListBox1->setFont(tk::MakeFont(QStringLiteral("Arial"), 27));
    ListBox1->SetFontColor(QColor(255, 255, 0));
    ListBox1->SetItemHeight(32);
    ListBox1->setCursor(Qt::PointingHandCursor);
    ListBox1->SetItems(Glossary::Letters());
    ListBox1->setAccessibleName(QStringLiteral("Буквы"));
    // Each letter item gets a description naming its letter, as in "Термины на букву А".
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox1->item(i)->setData(Qt::AccessibleDescriptionRole,
                                   QString(QStringLiteral("Термины на букву ") + ListBox1->item(i)->text()));
    ListBox1->OnClick = [this] { ListBox1Click(); };

    Panel1 = new tk::TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->SetBevels(tk::BevelStyle::Raised, tk::BevelStyle::Lowered, 2);

    Panel3 = new tk::TPanel(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->SetBevels(tk::BevelStyle::Raised, tk::BevelStyle::Lowered, 1);

    m_browser = tk::CreateWebBrowser(Panel3);
    WebBrowser1 = m_browser.get();
    WebBrowser1->widget()->setObjectName(QStringLiteral("WebBrowser1"));
    // Zoomed by the same keys as the page window, to the same size.
    tk::AddZoomKeys(this, WebBrowser1);

    SetTabOrder({ToolButton16, ToolButton13, ListBox1, WebBrowser1->widget()});
    // The letter list is the first control to take the keyboard.
    SetActiveControl(ListBox1);
    tk::PassEscapeFrom(WebBrowser1->widget());
    // Places the controls once for the starting size, before any resize event arrives.
    realign();
}

TForm2::~TForm2() = default;

void TForm2::realign()
{
    // The height left below the tool bar is never negative: a 600-high window leaves 503.
    const int rest = std::max(0, height() - kToolBarHeight);
    ToolBar1->setGeometry(0, 0, width(), kToolBarHeight);
    int left = 0;
    // A hidden letter panel gives its width to the browser frame: in an 800-wide window the frame
    // is 693 wide with the panel and 800 without it.
    if (!Panel2->isHidden()) {
        Panel2->setGeometry(0, kToolBarHeight, kLetterPanelWidth, rest);
        left = kLetterPanelWidth;
    }
    Panel1->setGeometry(left, kToolBarHeight, std::max(0, width() - left), rest);

    // Works inside Panel2's bevels. A 107 × 503 panel gives 99 × 495 at (4, 4); the strip takes
    // the top 11 pixels and the list the 484 below.
    const QRect letters = insideBevels(Panel2, 2, 2);
    Panel4->setGeometry(letters.x(), letters.y(), letters.width(), kStripHeight);
    ListBox1->setGeometry(letters.adjusted(0, kStripHeight, 0, 0));
    Panel3->setGeometry(insideBevels(Panel1, 2, 2));
    // The browser sits a further 2 pixels inside Panel3, which sits 4 inside Panel1.
    WebBrowser1->widget()->setGeometry(insideBevels(Panel3, 1, 1));
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    // Children are placed before the base form handles the resize.
    realign();
    tk::TForm::resizeEvent(event);
}

void TForm2::FormCreate()
{
    // Navigation waits for the creation handler rather than running in the constructor.
    WebBrowser1->Navigate(tk::Path::CurrentDir(), Glossary::FirstPage());
}

void TForm2::ListBox1Click()
{
    // ItemIndex goes straight to ChooseLetter, which rejects any value outside the list.
    const std::optional<Glossary::LetterChoice> choice = Glossary::ChooseLetter(ListBox1->ItemIndex());
    if (!choice)
        return;
    WebBrowser1->Navigate(tk::Path::CurrentDir(), choice->page);
    SetCaption(choice->caption);
}

void TForm2::ToolButton16Click()
{
    // The next state is chosen from the Tag as it was before the click; the Tag is written last,
    // after the panel and the layout change.
    const ToggleState next = nextToggleState(ToolButton16->Tag);
    ToolButton16->SetCaption(next.caption);
    ToolButton16->SetImageIndex(next.imageIndex);
    // A focused letter list that disappears leaves the keyboard with the
    // window: Qt would pass it on to the browser, which then jumps to the
    // page's first link.
    if (!next.panelShown && Panel2->isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
    Panel2->setVisible(next.panelShown);
    // Lays the controls out again, so the browser frame takes or gives back the panel's width.
    realign();
    ToolButton16->Tag = next.tag;
}

void TForm2::ToolButton13Click()
{
    // Hides the glossary and shows the modules menu; Escape and the close box come here too.
    Form2->Hide();
    Form1->Show();
}

void TForm2::WindowSystemClose()
{
    ToolButton13Click();
}

void TForm2::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == tk::VK_ESCAPE && modifiers == Qt::NoModifier)
        ToolButton13Click();
}
