// Video player: the layout states driven by real clicks and keys, the device
// calls of its controls and of the title screen's two video handlers, and
// its failures, against a fake media device.
#include "app/startup/Startup.h"
#include "content/ContentFiles.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "tests/support/FakeMediaDevice.h"
#include "tests/support/TestApp.h"
#include "toolkit/media/MediaPath.h"
#include "toolkit/media/MediaPlayer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

namespace {

// Points in the player's client area: over the hot spots of the windowed
// layout, and one inside the video panel in every layout.
const QPoint kPlay(49, 353), kRewind(125, 354), kClose(204, 353), kFull(465, 353), kPanel(200, 150);
// On the title screen: the video thumbnail and the frame around it.
const QPoint kThumb(690, 326), kFrame(649, 289);

const QStringList kStart = {QStringLiteral("FileName=Zadani\\Tourism420x315.avi"), QStringLiteral("Open"),
                            QStringLiteral("Play")};
const QString kCannotPlay = tk::ErrorBoxText(tk::MediaErrors::CannotPlay);
const QString kNotOpen = tk::ErrorBoxText(tk::MediaErrors::NotOpen);

struct Layout {
    QSize client;
    QRect panel;
    int tag;
    bool imagesShown; // Image1 to Image5
    QPoint position;  // on the 800 x 600 display
};

Layout layoutOf(const QString &state)
{
    const QRect windowed(39, 4, 420, 315), whole(0, 0, 800, 600);
    const QSize small(499, 416), large(800, 600);
    const QPoint centred(150, 92), corner(0, 0);
    if (state == QLatin1String("W"))
        return {small, windowed, 0, true, centred};
    if (state == QLatin1String("F"))
        return {large, whole, 1, false, corner};
    if (state == QLatin1String("E0"))
        return {large, whole, 0, true, corner};
    if (state == QLatin1String("E1"))
        return {large, whole, 1, false, corner};
    return {small, QRect(0, 0, 499, 416), 0, true, centred}; // R
}

QImage colourPicture(QColor colour)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestPlayer : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    QString m_oldDir;
    std::unique_ptr<TestApp> m_app;
    FakeMediaDevice *m_device = nullptr;

    QString panelPicture() const { return m_content.path() + QStringLiteral("/web/PANEL.BMP"); }
    void clickPlayer(QPoint p) { QTest::mouseClick(player->windowHandle(), Qt::LeftButton, {}, p); }
    void clickTitle(QPoint p) { QTest::mouseClick(Form3->windowHandle(), Qt::LeftButton, {}, p); }
    void altEnter(Qt::KeyboardModifiers more = {})
    {
        QTest::keyClick(player->windowHandle(), Qt::Key_Return, Qt::AltModifier | more);
    }
    // The device calls since the last look.
    QStringList calls() { return std::exchange(m_device->Calls, {}); }
    void installFakeDevice()
    {
        tk::SetMediaDeviceFactory([this](QWidget *parent) {
            m_device = new FakeMediaDevice(parent);
            return tk::MediaDeviceControl{m_device, m_device};
        });
    }
    QStringList images() const
    {
        QStringList shown;
        for (const tk::TImage *image :
             {player->Image1, player->Image2, player->Image3, player->Image4, player->Image5, player->Image6})
            if (image->isVisible())
                shown << image->objectName();
        return shown;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The picture's folder and name differ in case from "\Web\panel.bmp".
        m_oldDir = QDir::currentPath();
        QVERIFY(QDir(m_content.path()).mkpath(QStringLiteral("web")));
        QVERIFY(colourPicture(Qt::red).save(panelPicture(), "BMP"));
        QDir::setCurrent(m_content.path());
        installFakeDevice();
    }
    void cleanupTestCase()
    {
        tk::SetMediaDeviceFactory(nullptr);
        QDir::setCurrent(m_oldDir);
    }
    // Each test starts from a fresh screen set: the player in its windowed
    // layout, never aligned, the device closed, the title screen shown.
    void init()
    {
        m_app = std::make_unique<TestApp>();
        CreateScreens(m_app->app);
        m_app->app.CreatePendingForms(); // as once the title screen has painted
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        QCOMPARE(tk::ScreenSize(), QSize(800, 600));
        calls();
    }
    void cleanup() { m_app.reset(); }

    void layout_data()
    {
        // Events: f = click on the full-screen symbol, p = click on the panel,
        // x = click on the close symbol, a = Alt+Enter, s = Shift+Alt+Enter,
        // c = Ctrl+Alt+Enter. Then the state and the device calls after each.
        QTest::addColumn<QString>("events");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QStringList>("deviceCalls");
        const QString full = QStringLiteral("DisplayRect=0,0,800,600 Display=Panel1");
        const QString windowed = QStringLiteral("DisplayRect=0,0,420,315 Display=Panel1");
        const QString enlarged = QStringLiteral("DisplayRect=0,0,800,600");
        QTest::newRow("full screen and back") << "fp" << QStringList{"F", "W"} << QStringList{full, windowed};
        QTest::newRow("panel in W does nothing") << "p" << QStringList{"W"} << QStringList{""};
        QTest::newRow("only the panel reachable in F") << "fx" << QStringList{"F", "W"} << QStringList{full, windowed};
        QTest::newRow("Alt+Enter in W, then E0 stays")
            << "apax" << QStringList{"E0", "E0", "E0", "E0"} << QStringList{enlarged, "", enlarged, ""};
        QTest::newRow("Alt+Enter in F, panel gives R")
            << "fappa" << QStringList{"F", "E1", "R", "R", "E0"} << QStringList{full, enlarged, windowed, "", enlarged};
        QTest::newRow("Alt+Enter in E1 stays")
            << "faa" << QStringList{"F", "E1", "E1"} << QStringList{full, enlarged, enlarged};
        QTest::newRow("hot spots covered in R")
            << "fapfx" << QStringList{"F", "E1", "R", "R", "R"} << QStringList{full, enlarged, windowed, "", ""};
        QTest::newRow("Shift or Ctrl with Alt+Enter in W") << "sc" << QStringList{"W", "W"} << QStringList{"", ""};
        QTest::newRow("Shift or Ctrl with Alt+Enter in F")
            << "fsc" << QStringList{"F", "F", "F"} << QStringList{full, "", ""};
    }
    void layout()
    {
        QFETCH(QString, events);
        QFETCH(QStringList, states);
        QFETCH(QStringList, deviceCalls);
        clickTitle(kThumb);
        QVERIFY(player->isVisible());
        QCOMPARE(player->pos(), QPoint(150, 92));
        calls();
        for (int i = 0; i < events.size(); ++i) {
            switch (events[i].toLatin1()) {
            case 'f':
                clickPlayer(kFull);
                break;
            case 'p':
                clickPlayer(kPanel);
                break;
            case 'x':
                clickPlayer(kClose);
                break;
            case 'a':
                altEnter();
                break;
            case 's':
                altEnter(Qt::ShiftModifier);
                break;
            case 'c':
                altEnter(Qt::ControlModifier);
                break;
            }
            const Layout want = layoutOf(states[i]);
            const QByteArray where = QByteArray::number(i) + ' ' + events[i].toLatin1() + " -> " + states[i].toLatin1();
            QVERIFY2(player->isVisible(), where);
            QCOMPARE(player->size(), want.client);
            QCOMPARE(player->Panel1->geometry(), want.panel);
            QCOMPARE(player->Panel1->Tag, want.tag);
            const QStringList shown = want.imagesShown
                ? QStringList{"Image1", "Image2", "Image3", "Image4", "Image5", "Image6"}
                : QStringList{"Image6"};
            QCOMPARE(images(), shown);
            QCOMPARE(player->pos(), want.position);
            QCOMPARE(calls().join(QLatin1Char(' ')), deviceCalls[i]);
        }
        QVERIFY(m_app->Messages.isEmpty());
    }

    // Both start the video; only the frame shows the device's button bar,
    // which then stays for later starts through the thumbnail.
    void titleScreenStartsVideo_data()
    {
        QTest::addColumn<QList<QPoint>>("clicks");
        QTest::addColumn<bool>("barShown");
        QTest::newRow("thumbnail") << QList<QPoint>{kThumb} << false;
        QTest::newRow("frame") << QList<QPoint>{kFrame} << true;
        QTest::newRow("frame, then thumbnail") << QList<QPoint>{kFrame, kThumb} << true;
    }
    void titleScreenStartsVideo()
    {
        QFETCH(QList<QPoint>, clicks);
        QFETCH(bool, barShown);
        for (const QPoint at : clicks) {
            if (!Form3->isVisible())
                player->Image6Click();
            calls();
            clickTitle(at);
            QVERIFY(player->isVisible());
            QVERIFY(!Form3->isVisible());
            QCOMPARE(calls(), kStart);
        }
        QCOMPARE(player->MediaPlayer1->isVisible(), barShown);
        QVERIFY(m_device->IsOpen);
        QVERIFY(m_app->Messages.isEmpty());
    }

    void playRewindClose()
    {
        clickTitle(kThumb);
        calls();
        clickPlayer(kPlay);
        QCOMPARE(calls(), kStart);
        clickPlayer(kRewind);
        QCOMPARE(calls(), QStringList{"Rewind"});
        clickPlayer(kClose);
        QCOMPARE(calls(), (QStringList{"Stop", "Close"}));
        QVERIFY(!player->isVisible());
        QVERIFY(Form3->isVisible());
        QVERIFY(m_app->Messages.isEmpty());
    }

    // The device's text is shown, Play skipped; play repeats the failure,
    // rewind has no device, and the close symbol still leads back.
    void failingOpen()
    {
        m_device->OpenError = tk::MediaErrors::CannotPlay;
        clickTitle(kThumb);
        QVERIFY(player->isVisible());
        QVERIFY(!Form3->isVisible());
        QCOMPARE(calls(), (QStringList{kStart[0], "Open"}));
        clickPlayer(kPlay);
        clickPlayer(kRewind);
        QCOMPARE(m_app->Messages, (QStringList{kCannotPlay, kCannotPlay, kNotOpen}));
        calls();
        clickPlayer(kClose);
        QCOMPARE(m_app->Messages.size(), 3);
        QVERIFY(!player->isVisible());
        QVERIFY(Form3->isVisible());
        QCOMPARE(calls().last(), QStringLiteral("Close"));
    }

    // The picture is read at every activation, by its case-insensitive path,
    // and a missing one is named by the full path text.
    void panelPictureAtEachActivation()
    {
        clickTitle(kThumb);
        QTRY_VERIFY(player->Image1->HasPicture());
        QCOMPARE(player->Image1->Picture().pixelColor(0, 0), QColor(Qt::red));
        player->Image6Click();
        QVERIFY(colourPicture(Qt::blue).save(panelPicture(), "BMP"));
        clickTitle(kThumb);
        QTRY_COMPARE(player->Image1->Picture().pixelColor(0, 0), QColor(Qt::blue));
        player->Image6Click();
        QVERIFY(m_app->Messages.isEmpty());

        QVERIFY(QFile::rename(panelPicture(), panelPicture() + QStringLiteral(".off")));
        const QString missing =
            QStringLiteral("Cannot open file ") + m_content.path() + QStringLiteral("\\Web\\panel.bmp.");
        for (int shown = 1; shown <= 2; ++shown) {
            clickTitle(kThumb);
            QTRY_COMPARE(m_app->Messages, QStringList(shown, missing));
            QVERIFY(player->isVisible());
            player->Image6Click();
        }
        QVERIFY(QFile::rename(panelPicture() + QStringLiteral(".off"), panelPicture()));
    }

    // Alt+F4: the device closed, the player hidden in the layout it had, the
    // title screen back.
    void windowSystemClose()
    {
        clickTitle(kThumb);
        clickPlayer(kFull);
        calls();
        player->close();
        QCOMPARE(calls(), QStringList{"Close"});
        QVERIFY(!m_device->IsOpen);
        QVERIFY(!player->isVisible());
        QVERIFY(Form3->isVisible());
        clickTitle(kThumb);
        QCOMPARE(player->Panel1->Tag, 1);
        QCOMPARE(player->size(), QSize(800, 600));
        QVERIFY(m_app->Messages.isEmpty());
    }

    // The real device reads the video's name as a content literal.
    void realDeviceMapsFileName()
    {
        tk::SetMediaDeviceFactory(nullptr);
        QWidget owner;
        const tk::MediaDeviceControl media = tk::CreateMediaDevice(&owner);
        installFakeDevice();
        auto *device = dynamic_cast<tk::TMediaPlayer *>(media.device);
        QVERIFY(device);
        QCOMPARE(media.control, static_cast<QWidget *>(device));
        QVERIFY(QDir(m_content.path()).mkpath(QStringLiteral("zadani")));
        QFile file(m_content.path() + QStringLiteral("/zadani/tourism420x315.AVI"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Below the current directory, where the device opens it.
        QCOMPARE(tk::MediaFilePath(content::kCourseVideo).Bytes(), QByteArray("zadani/tourism420x315.AVI"));
    }
};

QTEST_MAIN(TestPlayer)
#include "test_player.moc"
