// The practical limit for the title screen at rest: a bare Qt Widgets program
// that shows one borderless 800x600 window with the title screen's background
// picture and its animated video thumbnail, played by QMovie, at the same
// place. Its CPU time while idle is what the course book's title screen is
// held against.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(QImage picture) : m_picture(std::move(picture))
    {
        setWindowFlag(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(800, 600);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QFile file(QStringLiteral(":/assets/title_background.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    PictureWindow window(QImage::fromData(file.readAll()));

    // The thumbnail inside its black panel, as on the title screen.
    QLabel thumbnail(&window);
    thumbnail.setGeometry(650, 290, 80, 73);
    QMovie movie(QStringLiteral(":/assets/video_thumbnail.gif"));
    thumbnail.setMovie(&movie);
    movie.start();

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.move(screen.x() + (screen.width() - 800) / 2, screen.y() + (screen.height() - 600) / 2);
    window.show();
    return app.exec();
}
