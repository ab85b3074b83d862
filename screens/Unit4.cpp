#include "screens/Unit4.h"
#include "content/ContentFiles.h"
#include "screens/Unit3.h"
#include "toolkit/base/Exception.h"

#include <QGuiApplication>

tk::TFormRef<Tplayer> player;
tk::Path StartDir;

namespace {

const QString &PanelPicture = content::kPlayerPanelPicture;

} // namespace

Tplayer::Tplayer()
{
    SetCaption(QStringLiteral("player"));
    setAccessibleName(QStringLiteral("География туризма — видео"));
    SetBorderless(true);
    SetClientSize(499, 416);

    // Image controls from bottom to top; the panel and the button bar, which
    // come after them, lie above every one.
    Image1 = new tk::TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, -20, 409, 335);

    Image2 = new tk::TImage(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->SetAutoSize(true);
    Image2->setGeometry(-1, -13, 500, 429);
    Image2->LoadFromResource(QStringLiteral(":/assets/player_skin.bmp"));
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->setAccessibleName(QStringLiteral("Туристские регионы мира"));

    Image3 = tk::MakeHotSpot<tk::TImage>(this, "Image3", {35, 337, 29, 33}, QStringLiteral("Воспроизвести"));
    Image4 = tk::MakeHotSpot<tk::TImage>(this, "Image4", {110, 338, 31, 32}, QStringLiteral("В начало"));
    Image6 = tk::MakeHotSpot<tk::TImage>(this, "Image6", {190, 338, 28, 31}, QStringLiteral("Закрыть"));
    Image5 = tk::MakeHotSpot<tk::TImage>(this, "Image5", {448, 337, 35, 33}, QStringLiteral("Во весь экран"));
    Image4->setAccessibleDescription(QStringLiteral("Перемотать видео в начало"));
    Image6->setAccessibleDescription(QStringLiteral("Вернуться к титульному экрану"));
    Image3->OnClick = [this] { Image3Click(); };
    Image4->OnClick = [this] { Image4Click(); };
    Image6->OnClick = [this] { Image6Click(); };
    Image5->OnClick = [this] { Image5Click(); };

    Panel1 = new tk::TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->SetBounds(39, 4, 420, 315);
    Panel1->SetColor(Qt::black);
    Panel1->SetBevels(tk::BevelStyle::Raised, tk::BevelStyle::None, 2);
    Panel1->setCursor(Qt::PointingHandCursor);
    Panel1->setAccessibleName(QStringLiteral("Видео"));
    Panel1->setAccessibleDescription(QStringLiteral("Во весь экран щелчок возвращает обычный вид"));
    Panel1->AccessibleRole = QAccessible::Graphic;
    Panel1->OnClick = [this] { Panel1Click(); };

    const tk::MediaDeviceControl media = tk::CreateMediaDevice(this);
    MediaPlayer1 = media.control;
    Device = media.device;
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    MediaPlayer1->setGeometry(136, 272, 253, 30);
    MediaPlayer1->hide();
    MediaPlayer1->raise();
    Device->setDisplay(Panel1);

    SetTabOrder({Panel1, MediaPlayer1, Image3, Image4, Image6, Image5});
    SetActiveControl(Image3);
}

void Tplayer::FormCreate()
{
    StartDir = tk::Path::CurrentDir();
}

void Tplayer::FormActivate()
{
    Image1->LoadFromFile(StartDir, PanelPicture);
}

void Tplayer::Image3Click()
{
    Device->setFileName(content::kCourseVideo);
    Device->Open();
    Device->Play();
}

void Tplayer::Image4Click()
{
    Device->Rewind();
}

void Tplayer::placePanel(int left, int top, int width, int height)
{
    // Once aligned to the client area the panel follows the window alone.
    if (Panel1->AlignClient())
        Panel1->setGeometry(rect());
    else
        Panel1->SetBounds(left, top, width, height);
}

void Tplayer::Image5Click()
{
    if (Panel1->Tag != 0)
        return;
    Image1->hide();
    Image2->hide();
    Image3->hide();
    Image4->hide();
    Image5->hide();
    SetClientSize(800, 600);
    placePanel(0, 0, 800, 600);
    Device->setDisplayRect(QRect(0, 0, 800, 600));
    SetPosition(tk::poScreenCenter);
    Device->setDisplay(Panel1);
    Panel1->Tag = 1;
}

void Tplayer::Panel1Click()
{
    if (Panel1->Tag != 1)
        return;
    SetClientSize(499, 416);
    placePanel(39, 4, 420, 315);
    Device->setDisplayRect(QRect(0, 0, 420, 315));
    SetPosition(tk::poScreenCenter);
    Device->setDisplay(Panel1);
    Image1->show();
    Image2->show();
    Image3->show();
    Image4->show();
    Image5->show();
    Panel1->Tag = 0;
}

void Tplayer::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Escape closes the player as its close symbol does, in either layout.
    if (key == tk::VK_ESCAPE && modifiers == Qt::NoModifier) {
        Image6Click();
        return;
    }
    // Alt+Enter alone: Shift, Ctrl or a held mouse button make it another key.
    if (key != tk::VK_RETURN || modifiers != Qt::AltModifier || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // The video fills the whole window; the layout state is left as it is.
    SetClientSize(800, 600);
    Panel1->SetAlignClient(true);
    Device->setDisplayRect(QRect(0, 0, 800, 600));
    SetPosition(tk::poScreenCenter);
}

void Tplayer::Image6Click()
{
    // A video that never opened has nothing to stop: the student still gets
    // back to the title screen.
    if (Device->isOpen())
        Device->Stop();
    Form3->Show();
    Device->Close();
    Hide();
}

void Tplayer::FormClose(tk::TCloseAction &)
{
    Device->Close();
}

void Tplayer::WindowSystemClose()
{
    // Alt+F4 on the player leads back to the title screen as the close
    // symbol does, rather than leaving no window of the program on screen.
    Close();
    if (!isVisible())
        Form3->Show();
}
