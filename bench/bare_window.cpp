// The practical limit for the title screen's start-up: a bare Qt Widgets
// program that shows one borderless 800x600 window, centred on the screen,
// with the title screen's background picture and the two captions the title
// screen must draw ("Выход" and "Фотоальбом" on its black panel), and nothing
// else. With --thumbnail it also plays the title screen's animated video
// thumbnail where the title screen has it: the limit for the CPU time at rest.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

QFont captionFont(const char *family, int pixelSize)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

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
        // The same faces the course book's font names map to.
        painter.setFont(captionFont("Liberation Serif", 24));
        painter.setPen(Qt::yellow);
        painter.drawText(QRect(715, 9, 77, 31), Qt::AlignCenter, QStringLiteral("Выход"));
        const QRect album(76, 483, 127, 47);
        painter.fillRect(album, Qt::black);
        painter.setFont(captionFont("Liberation Sans", 16));
        painter.setPen(Qt::white);
        painter.drawText(album, Qt::AlignCenter, QStringLiteral("Фотоальбом"));
    }

private:
    QImage m_picture;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    // Read the way the title screen reads it: the resource's bytes, decoded.
    QFile file(QStringLiteral(":/assets/title_background.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    PictureWindow window(QImage::fromData(file.readAll()));

    QLabel thumbnail(&window);
    QMovie movie(QStringLiteral(":/assets/video_thumbnail.gif"));
    if (app.arguments().contains(QStringLiteral("--thumbnail"))) {
        thumbnail.setGeometry(650, 290, 80, 73);
        thumbnail.setMovie(&movie);
        movie.start();
    } else {
        thumbnail.hide();
    }

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.move(screen.x() + (screen.width() - 800) / 2, screen.y() + (screen.height() - 600) / 2);
    window.show();
    return app.exec();
}
