// The player screen with the real media device under an X server: what the
// student's clicks on the playing video do, sent as real X clicks.
#include "app/startup/Startup.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "tests/support/TestApp.h"
#include "toolkit/media/MediaModule.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QPoint kThumb(690, 326), kFull(465, 353);

// A real click at `point` of `widget`, routed by the X server itself.
bool xClick(QWidget *widget, QPoint point)
{
    const QPoint global = widget->mapToGlobal(point);
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                              QStringLiteral("click"), QStringLiteral("1")})
        == 0;
}

} // namespace

class TestPlayerVideo : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    QString m_oldDir;

private Q_SLOTS:
    void initTestCase()
    {
        tk::SetMediaModuleLoader([] { return tk::LoadMediaModule(QStringLiteral(COURSEBOOK_MEDIA_MODULE)); });
        QVERIFY(QDir(m_content.path()).mkpath(QStringLiteral("Zadani")));
        QVERIFY(QDir(m_content.path()).mkpath(QStringLiteral("Web")));
        QImage panel(20, 10, QImage::Format_RGB32);
        panel.fill(Qt::red);
        QVERIFY(panel.save(m_content.filePath(QStringLiteral("Web/panel.bmp")), "BMP"));
        const QString video = m_content.filePath(QStringLiteral("Zadani/Tourism420x315.avi"));
        QVERIFY(QProcess::execute(
                    QStringLiteral("gst-launch-1.0"),
                    QProcess::splitCommand(
                        QString(QStringLiteral("-q videotestsrc num-buffers=150 ! video/x-raw,width=420,height=315,"
                                               "framerate=15/1 ! videoconvert ! jpegenc ! avimux ! filesink location=")
                                + video)))
                == 0);
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(m_content.path());
    }
    void cleanupTestCase() { QDir::setCurrent(m_oldDir); }

    // In the full-screen layout the video covers the whole panel; a click on
    // the picture itself reaches the panel and returns to the window.
    void clickOnFullScreenVideoReturnsToWindow()
    {
        TestApp test;
        CreateScreens(test.app);
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        QVERIFY(xClick(Form3, kThumb));
        QTRY_VERIFY(player->isVisible() && player->Device->isOpen());
        QVERIFY(QTest::qWaitForWindowExposed(player));
        QVERIFY(xClick(player, kFull));
        QTRY_COMPARE(player->Panel1->Tag, 1);

        QWidget *surface = player->Panel1->findChild<QWidget *>(QStringLiteral("MediaDisplaySurface"));
        QVERIFY(surface);
        QTRY_VERIFY(surface->isVisible() && surface->geometry() == QRect(0, 0, 800, 600));
        QVERIFY(QTest::qWaitForWindowExposed(player));
        QVERIFY(xClick(surface, QPoint(400, 300)));
        QTRY_COMPARE(player->Panel1->Tag, 0);
        QCOMPARE(player->size(), QSize(499, 416));
        QVERIFY(test.Messages.isEmpty());
    }
};

QTEST_MAIN(TestPlayerVideo)
#include "test_player_video.moc"
