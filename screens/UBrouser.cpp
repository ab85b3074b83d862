/*
 * Builds the course-page window: a browser filling a bevelled panel above a bottom row of "НАЗАД",
 * a find bar and "МОДУЛЬ", with key shortcuts wired to them. FNavCount counts every navigation
 * start that the browser reports. "НАЗАД" is enabled only while the count is above one, going back
 * takes two off it, and closing the window sets it to zero. OpenCoursePage is the way in from the
 * other screens: it shows the shared form, then navigates and focuses the browser.
 */
#include "screens/UBrouser.h"
#include "toolkit/Fonts.h"
#include "toolkit/Keyboard.h"
#include "toolkit/PagePrint.h"
#include "toolkit/PageZoom.h"
#include "toolkit/Shortcut.h"
#include "toolkit/browser/BrowserFactory.h"
#include "toolkit/paths/Path.h"

tk::TFormRef<TfrmBrowser> frmBrowser;

TfrmBrowser::TfrmBrowser()
{
    SetCaption(QStringLiteral("UBrouser"));
    setAccessibleName(QStringLiteral("География туризма — страница курса"));
    SetBorderless(true);
    SetClientSize(800, 600);
    SetColor(QColor(189, 122, 55));

    const QFont buttonFont = tk::MakeFont(QStringLiteral("Times New Roman"), 16, true);
    SpeedButton1 = new tk::TSpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->SetBounds(156, 572, 88, 27);
    SpeedButton1->SetCaption(QStringLiteral("НАЗАД"));
    SpeedButton1->setFont(buttonFont);
    SpeedButton1->SetFontColor(Qt::white);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setEnabled(false);
    SpeedButton1->setAccessibleDescription(QStringLiteral("Предыдущая страница"));
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };

    SpeedButton2 = new tk::TSpeedButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->SetBounds(556, 572, 88, 27);
    SpeedButton2->SetCaption(QStringLiteral("МОДУЛЬ"));
    SpeedButton2->setFont(buttonFont);
    SpeedButton2->SetFontColor(Qt::white);
    SpeedButton2->setCursor(Qt::PointingHandCursor);
    SpeedButton2->setAccessibleDescription(QStringLiteral("Закрыть страницу"));
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };

    Panel1 = new tk::TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->SetBounds(0, 0, 800, 569);
    Panel1->SetColor(QColor(189, 122, 55));
    Panel1->SetBevels(tk::BevelStyle::Raised, tk::BevelStyle::Lowered, 2);
    Panel1->SetCaption(QStringLiteral("Panel1"));
    Panel1->setFont(tk::MakeFont(QStringLiteral("MS Sans Serif"), 11));

    // m_browser owns the browser; WebBrowser1 is the plain pointer that the rest of this code and
    // the other screens use.
    m_browser = tk::CreateWebBrowser(this);
    WebBrowser1 = m_browser.get();
    WebBrowser1->widget()->setObjectName(QStringLiteral("WebBrowser1"));
    // Sits four pixels inside Panel1's 800 × 569 area; raise keeps the page above the panel
    // created before it.
    WebBrowser1->widget()->setGeometry(4, 4, 791, 560);
    WebBrowser1->widget()->raise();

    // Between the buttons, below the page.
    FindBar1 = new tk::TFindBar(this, WebBrowser1);
    FindBar1->setObjectName(QStringLiteral("FindBar1"));
    FindBar1->setGeometry(250, 572, 300, 27);
    // Every navigation start is counted and then reported to the find bar.
    WebBrowser1->OnBeforeNavigate2 = [this](const QString &) {
        WebBrowser1BeforeNavigate2();
        FindBar1->PageChanged();
    };

    // Tab goes through the page's links, then along the bottom row: "НАЗАД",
    // the find bar while it is open, "МОДУЛЬ".
    SetTabOrder({WebBrowser1->widget(), SpeedButton1, FindBar1, SpeedButton2});
    SetActiveControl(WebBrowser1->widget());
    tk::PassEscapeFrom(WebBrowser1->widget());

    // A disabled "НАЗАД" does not answer its key either.
    tk::AddShortcut(this, {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Back)}, [this] {
        if (SpeedButton1->isEnabled())
            SpeedButton1Click();
    });
    tk::AddZoomKeys(this, WebBrowser1);
    tk::AddShortcut(this, {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { FindBar1->Open(); });
    tk::AddShortcut(this, {QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { tk::PrintPage(WebBrowser1, this); });
}

TfrmBrowser::~TfrmBrowser() = default;

void TfrmBrowser::WebBrowser1BeforeNavigate2()
{
    ++FNavCount;
    // The first page opened gives 1 and leaves "НАЗАД" off; a followed link gives 2 and turns it
    // on.
    SpeedButton1->setEnabled(FNavCount > 1);
}

void TfrmBrowser::SpeedButton1Click()
{
    if (FNavCount > 1) {
        WebBrowser1->GoBack();
        // Two come off because going back starts a navigation too. If the browser reports it
        // through OnBeforeNavigate2, a count of 3 drops to 1 and rises to 2, one less than before.
        FNavCount -= 2;
    }
}

void TfrmBrowser::SpeedButton2Click()
{
    WebBrowser1->NavigateBlank();
    Close();
}

void TfrmBrowser::FormClose(tk::TCloseAction &)
{
    // Counting from zero again, the next page opened counts as 1, so "НАЗАД" is off when the
    // window comes back.
    FNavCount = 0;
    FindBar1->Close();
}

void TfrmBrowser::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Escape that nothing inside the window took closes the find bar when it
    // is open, else leaves as "МОДУЛЬ" does.
    if (key != tk::VK_ESCAPE || modifiers != Qt::NoModifier)
        return;
    if (FindBar1->isVisible())
        FindBar1->Close();
    else
        SpeedButton2Click();
}

void OpenCoursePage(const QString &pageLiteral)
{
    frmBrowser->Show();
    // The page literal is resolved from the program's current directory; the window is shown
    // first, then sent to the page.
    frmBrowser->WebBrowser1->Navigate(tk::Path::CurrentDir(), pageLiteral);
    // Arrows, space and Page Down scroll the page without a click first.
    frmBrowser->WebBrowser1->widget()->setFocus();
    frmBrowser->Repaint();
}
