/*
 * Builds the modules menu: a stretched background picture with six module labels, each a hidden
 * highlight picture over a plain hot spot, plus hot-spot buttons along the bottom and in the top
 * corner. Moving the pointer onto a hot spot hides it and shows its highlight, which then takes
 * the click and opens the module's page through OpenCoursePage. Moving onto the background puts
 * every hot spot back. The resolution button and the close paths share SavedResolution, read at
 * creation, and CoolDesktop1 does the switching. The other buttons hide this screen for the
 * glossary, start external programs or minimise the application.
 */
#include "screens/Unit1.h"
#include "content/ContentFiles.h"
#include "screens/UBrouser.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "toolkit/Application.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/process/ProgramStart.h"

// Pointer to the menu that the screens and this file's handlers use to show and hide it; it is
// null until it is set.
TForm1 *Form1 = nullptr;
TDisplayResolution SavedResolution = dr640x480;

namespace {

// A module's highlight: the built-in highlighted label, hidden at start.
tk::TImage *makeHighlight(QWidget *parent, const char *name, QRect bounds, int module)
{
    // The bounds set the place. The module number picks the picture: 3 loads
    // ":/assets/menu_module3.jpg".
    auto *image = tk::MakeControl<tk::TImage>(parent, name, bounds);
    image->SetAutoSize(true);
    image->LoadFromResource(QStringLiteral(":/assets/menu_module%1.jpg").arg(module));
    image->setCursor(Qt::PointingHandCursor);
    image->hide();
    return image;
}

// Both images of a module stand for its drawn label: a link to its page.
void nameModule(tk::TImage *hotSpot, tk::TImage *highlight, const QString &label)
{
    // Naming both keeps the label's name and link role whichever of the two is on view and
    // focused.
    for (tk::TImage *image : {hotSpot, highlight}) {
        image->setAccessibleName(label);
        image->AccessibleRole = QAccessible::Link;
    }
}

} // namespace

TForm1::TForm1()
{
    SetCaption(QStringLiteral("Form1"));
    setAccessibleName(QStringLiteral("География туризма — модули курса"));
    SetBorderless(true);
    SetClientSize(800, 600);

    Image1 = tk::MakeControl<tk::TImage>(this, "Image1", {0, 0, 800, 600});
    Image1->SetStretch(true);
    Image1->LoadFromResource(QStringLiteral(":/assets/menu_background.jpg"));
    Image1->OnMouseMove = [this] { Image1MouseMove(); };
    Image1->setAccessibleName(QStringLiteral("Электронный учебник «География туризма»"));

    // Each highlight is created right after its hot spot, so it lies above it.
    Image2 = tk::MakeControl<tk::TImage>(this, "Image2", {38, 34, 163, 62});
    Image3 = makeHighlight(this, "Image3", {37, 33, 161, 61}, 1);
    Image4 = tk::MakeControl<tk::TImage>(this, "Image4", {87, 126, 231, 60});
    Image5 = makeHighlight(this, "Image5", {87, 126, 233, 63}, 2);
    Image6 = tk::MakeControl<tk::TImage>(this, "Image6", {133, 212, 281, 60});
    Image7 = makeHighlight(this, "Image7", {134, 211, 284, 62}, 3);
    Image8 = tk::MakeControl<tk::TImage>(this, "Image8", {236, 298, 257, 61});
    Image9 = makeHighlight(this, "Image9", {235, 296, 258, 64}, 4);
    Image10 = tk::MakeControl<tk::TImage>(this, "Image10", {400, 387, 216, 61});
    Image11 = makeHighlight(this, "Image11", {401, 386, 216, 64}, 5);
    Image12 = tk::MakeControl<tk::TImage>(this, "Image12", {539, 473, 220, 43});
    Image13 = makeHighlight(this, "Image13", {536, 473, 223, 45}, 6);
    nameModule(Image2, Image3, QStringLiteral("Рекреационная география"));
    nameModule(Image4, Image5, QStringLiteral("Теоретические основы географии туризма"));
    nameModule(Image6, Image7, QStringLiteral("Предпосылки формирования туристских районов"));
    nameModule(Image8, Image9, QStringLiteral("Методика рекреационной оценки территории"));
    nameModule(Image10, Image11, QStringLiteral("Туризм как отрасль народного хозяйства"));
    nameModule(Image12, Image13, QStringLiteral("Туристская индустрия"));

    Image2->OnMouseMove = [this] { Image2MouseMove(); };
    Image4->OnMouseMove = [this] { Image4MouseMove(); };
    Image6->OnMouseMove = [this] { Image6MouseMove(); };
    Image8->OnMouseMove = [this] { Image8MouseMove(); };
    Image10->OnMouseMove = [this] { Image10MouseMove(); };
    Image12->OnMouseMove = [this] { Image12MouseMove(); };
    // Only the highlights take clicks: a hot spot is hidden the moment the pointer moves onto it,
    // so the highlight over it is what gets clicked.
    Image3->OnClick = [this] { Image3Click(); };
    Image5->OnClick = [this] { Image5Click(); };
    Image7->OnClick = [this] { Image7Click(); };
    Image9->OnClick = [this] { Image9Click(); };
    Image11->OnClick = [this] { Image11Click(); };
    Image13->OnClick = [this] { Image13Click(); };

    SpeedButton7 = tk::MakeHotSpot<tk::TSpeedButton>(this, "SpeedButton7", {8, 536, 89, 41},
                                                     QStringLiteral("Авторский коллектив"));
    SpeedButton6 =
        tk::MakeHotSpot<tk::TSpeedButton>(this, "SpeedButton6", {112, 560, 101, 26}, QStringLiteral("Инструкция"));
    SpeedButton3 =
        tk::MakeHotSpot<tk::TSpeedButton>(this, "SpeedButton3", {225, 553, 87, 40}, QStringLiteral("Основные термины"));
    SpeedButton4 = tk::MakeHotSpot<tk::TSpeedButton>(this, "SpeedButton4", {525, 562, 46, 25}, QStringLiteral("Тест"));
    SpeedButton5 =
        tk::MakeHotSpot<tk::TSpeedButton>(this, "SpeedButton5", {612, 560, 76, 25}, QStringLiteral("Задания"));
    SpeedButton2 =
        tk::MakeHotSpot<tk::TSpeedButton>(this, "SpeedButton2", {699, 6, 23, 25}, QStringLiteral("Свернуть"));
    SpeedButton8 =
        tk::MakeHotSpot<tk::TSpeedButton>(this, "SpeedButton8", {731, 4, 28, 27}, QStringLiteral("Разрешение экрана"));
    SpeedButton1 = tk::MakeHotSpot<tk::TSpeedButton>(this, "SpeedButton1", {768, 5, 23, 23}, QStringLiteral("Закрыть"));
    SpeedButton4->setAccessibleDescription(QStringLiteral("Запустить программу тестирования"));
    SpeedButton5->setAccessibleDescription(QStringLiteral("Запустить программу с заданиями"));
    SpeedButton2->setAccessibleDescription(QStringLiteral("Свернуть учебник"));
    SpeedButton8->setAccessibleDescription(QStringLiteral("Переключить экран между 1024 × 768 и прежним разрешением"));
    SpeedButton1->setAccessibleDescription(QStringLiteral("Выйти из учебника; экран остаётся в разрешении 1024 × 768"));
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
    SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
    SpeedButton5->OnClick = [this] { SpeedButton5Click(); };
    SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
    SpeedButton7->OnClick = [this] { SpeedButton7Click(); };
    SpeedButton8->OnClick = [this] { SpeedButton8Click(); };

    // CoolDesktop1 reads and sets the display mode for FormCreate, SpeedButton8Click,
    // SpeedButton1Click and FormCloseQuery.
    CoolDesktop1 = new TCoolDesktop(this);

    // Each module's hot spot and highlight share its place in the order:
    // the one on view takes the focus.
    SetTabOrder({SpeedButton2, SpeedButton8, SpeedButton1, Image2,       Image3,       Image4,      Image5,
                 Image6,       Image7,       Image8,       Image9,       Image10,      Image11,     Image12,
                 Image13,      SpeedButton7, SpeedButton6, SpeedButton3, SpeedButton4, SpeedButton5});
    SetActiveControl(Image2);
}

void TForm1::BackgroundMouseMove()
{
    // Pointer movement that the base form reports over its background is handled as movement over
    // Image1.
    Image1MouseMove();
}

void TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Escape goes back to the title screen, the one way back the menu has.
    if (key == tk::VK_ESCAPE && modifiers == Qt::NoModifier) {
        Form1->Hide();
        Form3->Show();
    }
}

void TForm1::Image1MouseMove()
{
    // Pairs each highlight with its hot spot, the same pairs that the six ImageNMouseMove handlers
    // swap.
    const std::array<std::pair<tk::TImage *, tk::TImage *>, 6> pairs{{
        {Image3, Image2},
        {Image5, Image4},
        {Image7, Image6},
        {Image9, Image8},
        {Image11, Image10},
        {Image13, Image12},
    }};
    // Every highlight hides and every hot spot shows, whatever was on view, so all six labels
    // return to the plain state.
    for (const auto &[highlight, hotSpot] : pairs) {
        highlight->hide();
        hotSpot->show();
    }
}

void TForm1::Image2MouseMove()
{
    // Hides the hot spot before showing the highlight; Image1MouseMove undoes this when the
    // pointer reaches the background. The other five handlers do the same for their pair.
    Image2->hide();
    Image3->show();
}
void TForm1::Image4MouseMove()
{
    Image4->hide();
    Image5->show();
}
void TForm1::Image6MouseMove()
{
    Image6->hide();
    Image7->show();
}
void TForm1::Image8MouseMove()
{
    Image8->hide();
    Image9->show();
}
void TForm1::Image10MouseMove()
{
    Image10->hide();
    Image11->show();
}
void TForm1::Image12MouseMove()
{
    Image12->hide();
    Image13->show();
}

void TForm1::Image3Click()
{
    // Module n's page comes from content::ModulePage(n), the same number as its highlight's
    // picture.
    OpenCoursePage(content::ModulePage(1));
}
void TForm1::Image5Click()
{
    OpenCoursePage(content::ModulePage(2));
}
void TForm1::Image7Click()
{
    OpenCoursePage(content::ModulePage(3));
}
void TForm1::Image9Click()
{
    OpenCoursePage(content::ModulePage(4));
}
void TForm1::Image11Click()
{
    OpenCoursePage(content::ModulePage(5));
}
void TForm1::Image13Click()
{
    OpenCoursePage(content::ModulePage(6));
}
void TForm1::SpeedButton7Click()
{
    OpenCoursePage(content::kAuthorsPage);
}
void TForm1::SpeedButton6Click()
{
    OpenCoursePage(content::kHelpPage);
}

void TForm1::SpeedButton3Click()
{
    Form1->Hide();
    // The glossary's "Выход" hides it and shows this menu again.
    Form2->Show();
}

void TForm1::SpeedButton2Click()
{
    tk::Application->Minimize();
}

void TForm1::SpeedButton4Click()
{
    // The test program is started from its own folder; nothing on this screen changes.
    tk::StartProgramIn(content::kTestFolder, content::kTestProgram);
}

void TForm1::SpeedButton5Click()
{
    tk::StartProgramIn(content::kAssignmentsFolder, content::kAssignmentsProgram);
}

void TForm1::FormCreate()
{
    // SpeedButton8Click and FormCloseQuery return the display to this value.
    SavedResolution = CoolDesktop1->DisplayResolution();
}

void TForm1::SpeedButton8Click()
{
    // A display that was already 1024 × 768 at creation has nothing to switch back to, so the
    // button does nothing.
    if (SavedResolution == dr1024x768)
        return;
    // Toggles the mode. With SavedResolution at dr640x480, a 1024 × 768 display goes back to 640 ×
    // 480 and any other mode goes to 1024 × 768.
    if (CoolDesktop1->DisplayResolution() == dr1024x768)
        CoolDesktop1->setDisplayResolution(SavedResolution);
    else
        CoolDesktop1->setDisplayResolution(dr1024x768);
    // Every window, including the page window and the player, is re-centred for the new screen
    // size.
    Form1->SetPosition(tk::poScreenCenter);
    Form3->SetPosition(tk::poScreenCenter);
    player->SetPosition(tk::poScreenCenter);
    frmBrowser->SetPosition(tk::poScreenCenter);
}

void TForm1::SpeedButton1Click()
{
    // Leaves the display at 1024 × 768 before ending, as its accessible description says.
    CoolDesktop1->setDisplayResolution(dr1024x768);
    tk::Application->Terminate();
}

bool TForm1::FormCloseQuery()
{
    // A display left at 1024 × 768 stays so; any other mode goes back to the saved one. The answer
    // is always true, so closing is never refused.
    if (CoolDesktop1->DisplayResolution() != dr1024x768)
        CoolDesktop1->setDisplayResolution(SavedResolution);
    return true;
}

void TForm1::WindowSystemClose()
{
    // The menu is the only screen on view here: a close request from the
    // window system ends the program instead of leaving it without a window.
    Close();
    // The program ends only when the window actually went away.
    if (!isVisible())
        tk::Application->Terminate();
}

void TForm1::SessionEnding()
{
    // The close query runs first so the display mode is put back before the program ends.
    tk::RunHandler([this] {
        FormCloseQuery();
        tk::Application->Terminate();
    });
}
