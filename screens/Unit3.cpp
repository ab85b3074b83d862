/*
 * Builds the title screen: a background picture with four hot spots over drawn labels, an exit
 * button, an arrow to the modules menu, a video thumbnail in a framed panel and a photo album
 * panel. Moving onto a hot spot loads its hover picture from a file and clears its neighbours in
 * order. Moving onto the background or the arrow clears what is left, and a click on a hot spot
 * opens the matching course page through OpenCoursePage. The video controls hand over to the
 * player screen, and creation switches the display to 800 × 600.
 */
#include "screens/Unit3.h"
#include "content/ContentFiles.h"
#include "display/DisplayControl.h"
#include "screens/UBrouser.h"
#include "screens/Unit1.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "toolkit/Application.h"
#include "toolkit/Fonts.h"

tk::TFormRef<TForm3> Form3;

namespace {

// A hot spot over a drawn label; it opens a course page, and is named by
// the label's words.
TQalixImage *makeHotSpot(QWidget *parent, const char *name, QRect bounds, const QString &label)
{
    // Each hot spot carries its label's words as its name and has a link role, like the menu's
    // module labels.
    auto *hotSpot = tk::MakeHotSpot<TQalixImage>(parent, name, bounds, label);
    hotSpot->SetCenter(true);
    hotSpot->AccessibleRole = QAccessible::Link;
    return hotSpot;
}

} // namespace

TForm3::TForm3()
{
    SetCaption(QStringLiteral("Form3"));
    setAccessibleName(QStringLiteral("География туризма — титульный экран"));
    SetBorderless(true);
    SetClientSize(800, 600);

    Image1 = new tk::TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 800, 600);
    Image1->LoadFromResource(QStringLiteral(":/assets/title_background.jpg"));
    Image1->OnMouseMove = [this] { Image1MouseMove(); };
    Image1->setAccessibleName(QStringLiteral("Электронный учебник «География туризма»"));

    // The bounds follow the drawn labels, each one lower and further right than the last.
    QalixImage1 = makeHotSpot(this, "QalixImage1", {91, 144, 190, 82}, QStringLiteral("О курсе"));
    QalixImage2 = makeHotSpot(this, "QalixImage2", {216, 274, 159, 73}, QStringLiteral("Цели и задачи"));
    QalixImage3 = makeHotSpot(this, "QalixImage3", {366, 398, 178, 69}, QStringLiteral("Приобретаемые навыки"));
    QalixImage4 = makeHotSpot(this, "QalixImage4", {553, 501, 189, 69}, QStringLiteral("Использованные литературы"));
    QalixImage1->OnClick = [this] { QalixImage1Click(); };
    QalixImage2->OnClick = [this] { QalixImage2Click(); };
    QalixImage3->OnClick = [this] { QalixImage3Click(); };
    QalixImage4->OnClick = [this] { QalixImage4Click(); };
    QalixImage1->OnMouseMove = [this] { QalixImage1MouseMove(); };
    QalixImage2->OnMouseMove = [this] { QalixImage2MouseMove(); };
    QalixImage3->OnMouseMove = [this] { QalixImage3MouseMove(); };
    QalixImage4->OnMouseMove = [this] { QalixImage4MouseMove(); };

    SpeedButton1 = new tk::TSpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->SetBounds(715, 9, 77, 31);
    SpeedButton1->SetCaption(QStringLiteral("Выход"));
    SpeedButton1->setFont(tk::MakeFont(QStringLiteral("Times New Roman"), 24, true));
    SpeedButton1->SetFontColor(Qt::yellow);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setAccessibleDescription(QStringLiteral("Завершить работу с учебником"));
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };

    Image3 = new tk::TImage(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->SetAutoSize(true);
    // Placed in the bottom-right corner: 751 + 49 = 800 and 554 + 42 = 596 within the 800 × 600
    // client area.
    Image3->move(751, 554);
    Image3->resize(49, 42);
    Image3->LoadFromResource(QStringLiteral(":/assets/title_arrow.jpg"));
    Image3->setCursor(Qt::PointingHandCursor);
    Image3->setAccessibleName(QStringLiteral("Далее"));
    Image3->setAccessibleDescription(QStringLiteral("К модулям курса"));
    Image3->OnClick = [this] { Image3Click(); };
    Image3->OnMouseMove = [this] { Image3MouseMove(); };

    // The panels lie above every other control.
    Panel1 = new tk::TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->SetBounds(648, 288, 83, 77);
    Panel1->SetColor(Qt::black);
    Panel1->SetBevels(tk::BevelStyle::Lowered, tk::BevelStyle::None, 2);
    Panel1->setAccessibleName(QStringLiteral("Видео с кнопками проигрывателя"));
    Panel1->setAccessibleDescription(QStringLiteral("Видео курса с панелью кнопок проигрывателя"));
    Panel1->OnClick = [this] { Panel1Click(); };

    Image4 = new tk::TImage(Panel1);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->SetAutoSize(true);
    // Two pixels in from the top and left edges of the 83 × 77 panel.
    Image4->setGeometry(2, 2, 80, 73);
    Image4->LoadFromResource(QStringLiteral(":/assets/video_thumbnail.gif"));
    Image4->setCursor(Qt::PointingHandCursor);
    Image4->setAccessibleName(QStringLiteral("Видео"));
    Image4->setAccessibleDescription(QStringLiteral("Видео курса"));
    Image4->OnClick = [this] { Image4Click(); };

    Panel2 = new tk::TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->SetBounds(76, 483, 127, 47);
    Panel2->SetColor(Qt::black);
    Panel2->SetBevels(tk::BevelStyle::Raised, tk::BevelStyle::None, 1);
    Panel2->SetCaption(QStringLiteral("Фотоальбом"));
    Panel2->setFont(tk::MakeFont(QStringLiteral("MS Sans Serif"), 16, true));
    Panel2->SetFontColor(Qt::white);
    Panel2->setCursor(Qt::PointingHandCursor);
    Panel2->OnClick = [this] { Panel2Click(); };

    // The thumbnail comes before the frame around it.
    SetTabOrder({SpeedButton1, QalixImage1, QalixImage2, Image4, Panel1, QalixImage3, Panel2, QalixImage4, Image3});
    SetActiveControl(QalixImage1);
}

void TForm3::BackgroundMouseMove()
{
    Image1MouseMove();
}

void TForm3::Image1MouseMove()
{
    // All four pictures go, which clears any that the neighbour-only clearing in the hot spots'
    // handlers left behind.
    QalixImage1->Clear();
    QalixImage2->Clear();
    QalixImage3->Clear();
    QalixImage4->Clear();
}

void TForm3::QalixImage1MouseMove()
{
    // Only the next hot spot in the order is cleared: moving here from hot spot 3 leaves its
    // picture until the background is reached.
    QalixImage2->Clear();
    QalixImage1->LoadFromFile(content::HoverPicture(1));
}

void TForm3::QalixImage2MouseMove()
{
    QalixImage1->Clear();
    QalixImage3->Clear();
    // Hover picture n comes from content::HoverPicture(n) and is loaded from its file again every
    // time the handler runs.
    QalixImage2->LoadFromFile(content::HoverPicture(2));
}

void TForm3::QalixImage3MouseMove()
{
    QalixImage2->Clear();
    QalixImage4->Clear();
    QalixImage3->LoadFromFile(content::HoverPicture(3));
}

void TForm3::QalixImage4MouseMove()
{
    QalixImage3->Clear();
    QalixImage4->LoadFromFile(content::HoverPicture(4));
}

void TForm3::Image3MouseMove()
{
    // Moving onto the arrow clears only the fourth hot spot's picture.
    QalixImage4->Clear();
}

void TForm3::QalixImage1Click()
{
    // Each of the four hot spots opens a fixed content page in the page window.
    OpenCoursePage(content::kAboutCoursePage);
}
void TForm3::QalixImage2Click()
{
    OpenCoursePage(content::kGoalsPage);
}
void TForm3::QalixImage3Click()
{
    OpenCoursePage(content::kSkillsPage);
}
void TForm3::QalixImage4Click()
{
    OpenCoursePage(content::kLiteraturePage);
}

void TForm3::Image3Click()
{
    Form3->Hide();
    Form1->Show();
}

void TForm3::Panel2Click()
{
    // Hides this screen and shows the photo album screen, Form5.
    Form3->Hide();
    Form5->Show();
}

void TForm3::FormCreate()
{
    // A true result from SwitchTo800x600 leads to a repaint; false leaves the screen as drawn.
    if (SwitchTo800x600())
        Repaint();
}

void TForm3::SpeedButton1Click()
{
    // The display mode is put back before the program is told to end.
    RestoreDisplayMode();
    tk::Application->Terminate();
    RestoreDisplayMode();
}

void TForm3::Image4Click()
{
    // The player is shown before the title screen hides, so a window stays on view; the video file
    // is then set, opened and played, in that order.
    player->Show();
    Form3->Hide();
    player->Device->setFileName(content::kCourseVideo);
    player->Device->Open();
    player->Device->Play();
}

void TForm3::Panel1Click()
{
    player->Show();
    Form3->Hide();
    // Same as Image4Click, except that the player's MediaPlayer1 control is also made visible.
    player->MediaPlayer1->setVisible(true);
    player->Device->setFileName(content::kCourseVideo);
    player->Device->Open();
    player->Device->Play();
}
