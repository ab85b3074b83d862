// The display-mode service against a real X server with RandR: Xorg with the
// dummy driver (xorg-dummy.conf, started by with-xorg-dummy.sh). Every test
// starts from 1280x1024 at 60 Hz.
#include "display/DisplayControl.h"
#include "display/DisplayModes.h"
#include "display/RandrOps.h"
#include "display/XRandrDisplayModes.h"
#include <QProcess>
#include <QTest>
#include <csignal>

using display::DisplayMode;
using display::XRandrDisplayModes;

// Registers DisplayMode with Qt's meta-type system, so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(display::DisplayMode)

namespace {

// The size init() puts the screen back to before every test. Tests compare against it to show that
// a mode was undone.
const QSize kStart(1280, 1024);

// Each call opens a new service on the X display named by the DISPLAY environment variable. init()
// verifies the result is not null before using it.
std::unique_ptr<XRandrDisplayModes> openService()
{
    return XRandrDisplayModes::open(qgetenv("DISPLAY"));
}

// What the server shows, read over a connection of the test's own.
struct Shown {
    // Taken from the primary output's screenWidth and screenHeight as RandR reports them.
    QSize output;
    // The root window's size, checked apart from the output's, since a mode change must resize the
    // root window too.
    QSize root;
    double refreshHz;
};
// Opens and closes a connection of its own on each call. The values therefore come from the
// server, not from anything the service under test keeps.
Shown shown()
{
    Display *dpy = display::randr::openDisplay(qgetenv("DISPLAY").toStdString());
    const display::randr::PrimaryOutput primary = display::randr::readPrimary(dpy);
    display::randr::closeDisplay(dpy);
    return {QSize(primary.screenWidth, primary.screenHeight), QSize(primary.rootWidth, primary.rootHeight),
            primary.current.refreshHz};
}

// Refresh rates are compared with a 0.5 Hz tolerance. 59.9 passes for 60 (difference 0.1), while
// 75 against 60 (difference 15) fails.
bool near(double hz, double expected)
{
    return qAbs(hz - expected) < 0.5;
}

} // namespace

class XRandrDisplayModesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init() before every test function, so each one starts at 1280x1024 at 60 Hz
    // whatever mode the previous test left.
    void init()
    {
        // The starting mode, kept (as the previous test may have left another).
        auto reset = openService();
        QVERIFY(reset);
        // applyAndKeep rather than applyTemporary: a temporary mode would be undone as soon as
        // reset goes out of scope (see temporaryModeUndoneWhenTheServiceGoes).
        QVERIFY(reset->applyAndKeep({kStart.width(), kStart.height(), 0, 60}));
        QCOMPARE(shown().output, kStart);
        QVERIFY(near(shown().refreshHz, 60));
    }

    void createdForAnX11DisplayWithRandr()
    {
        // The factory is checked only under the xcb platform plugin. On another platform this
        // comparison fails the test instead of checking some other implementation.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        auto service = display::DisplayModes::create();
        // The factory must hand back the RandR implementation, which is checked by dynamic_cast on
        // the returned pointer.
        QVERIFY(dynamic_cast<XRandrDisplayModes *>(service.get()));
        QCOMPARE(service->currentSize(), kStart);
        QCOMPARE(service->currentDepth(), 24);
    }

    // Each row gives a mode and whether testMode should accept it. A fourth field of 0 stands for
    // any rate, as the first row's name says.
    void testsWithoutChanging_data()
    {
        QTest::addColumn<DisplayMode>("mode");
        QTest::addColumn<bool>("offered");
        QTest::newRow("800x600 16 bits, any rate") << DisplayMode{800, 600, 16, 0} << true;
        QTest::newRow("1024x768 at 75") << DisplayMode{1024, 768, 24, 75} << true;
        // A size offered at some rate counts as offered even when the asked rate (75) and depth
        // (32) are not. nearestOfferedRate shows 60 Hz being chosen for this size.
        QTest::newRow("1152x864 at 75, offered at 60 only") << DisplayMode{1152, 864, 32, 75} << true;
        QTest::newRow("1600x1200 not offered") << DisplayMode{1600, 1200, 24, 60} << false;
        QTest::newRow("1366x768 not offered") << DisplayMode{1366, 768, 24, 0} << false;
    }
    // testMode must never change the screen. For a refused mode, both applying calls must fail too
    // and leave the starting size in place.
    void testsWithoutChanging()
    {
        QFETCH(DisplayMode, mode);
        QFETCH(bool, offered);
        auto service = openService();
        QCOMPARE(service->testMode(mode), offered);
        QCOMPARE(shown().output, kStart);
        if (!offered) {
            QVERIFY(!service->applyTemporary(mode));
            QVERIFY(!service->applyAndKeep(mode));
            QCOMPARE(shown().output, kStart);
        }
    }

    void temporaryModeAndRestore()
    {
        auto service = openService();
        QVERIFY(service->applyTemporary({800, 600, 16, 0}));
        // Read back at once, the screen (root window included) has the new size.
        QCOMPARE(service->currentSize(), QSize(800, 600));
        // Read over a separate connection, which confirms that the server's root window was
        // resized, not only the service's view of it.
        QCOMPARE(shown().root, QSize(800, 600));
        QCOMPARE(service->currentDepth(), 24); // a running X server keeps its depth
        QVERIFY(service->temporaryInForce());

        // With no applyAndKeep since init(), the kept mode is the starting one, 1280x1024 at 60
        // Hz.
        QVERIFY(service->restoreKept());
        QCOMPARE(service->currentSize(), kStart);
        QCOMPARE(shown().root, kStart);
        QVERIFY(near(service->currentRefreshHz(), 60));
        QVERIFY(!service->temporaryInForce());
        // Restoring again finds the kept mode in place.
        QVERIFY(service->restoreKept());
        QCOMPARE(service->currentSize(), kStart);
    }

    // applyAndKeep while a temporary mode is in force replaces the kept mode and ends the
    // temporary state. A later restoreKept therefore goes to 1024x768 at 75 Hz.
    void keptModeReplacesTheStartingOne()
    {
        auto service = openService();
        QVERIFY(service->applyTemporary({800, 600, 16, 0}));
        QVERIFY(service->applyAndKeep({1024, 768, 16, 75}));
        QVERIFY(!service->temporaryInForce());
        // The kept mode records the 16 bits asked for, even though the server's depth stays 24, as
        // temporaryModeAndRestore shows.
        QCOMPARE(service->keptMode().bitsPerPixel, 16);
        QVERIFY(service->applyTemporary({800, 600, 16, 0}));
        QVERIFY(service->restoreKept());
        QCOMPARE(service->currentSize(), QSize(1024, 768));
        QVERIFY(near(service->currentRefreshHz(), 75));
        // A kept mode outlives the service.
        service.reset();
        // The next test's init() puts the starting mode back.
        QCOMPARE(shown().output, QSize(1024, 768));
        QCOMPARE(shown().root, QSize(1024, 768));
    }

    // Destroying the service while a temporary mode is in force puts back the kept mode, which
    // here is the starting one.
    void temporaryModeUndoneWhenTheServiceGoes()
    {
        auto service = openService();
        QVERIFY(service->applyTemporary({1024, 768, 16, 0}));
        QCOMPARE(shown().output, QSize(1024, 768));
        service.reset();
        QCOMPARE(shown().output, kStart);
        QVERIFY(near(shown().refreshHz, 60));
    }

    // Each row applies and keeps a mode with a rate, then names the rate the server should end up
    // at: the offered rate nearest the one asked, per the row names.
    void nearestOfferedRate_data()
    {
        QTest::addColumn<DisplayMode>("mode");
        QTest::addColumn<double>("expectedHz");
        QTest::newRow("1024x768 at 75") << DisplayMode{1024, 768, 24, 75} << 75.0;
        QTest::newRow("1024x768 at 60") << DisplayMode{1024, 768, 24, 60} << 60.0;
        QTest::newRow("1152x864: 75 asked, 60 offered") << DisplayMode{1152, 864, 24, 75} << 60.0;
        QTest::newRow("800x600: 70 asked, 75 nearest") << DisplayMode{800, 600, 24, 70} << 75.0;
        QTest::newRow("1280x1024: 50 asked, 60 nearest") << DisplayMode{1280, 1024, 24, 50} << 60.0;
    }
    void nearestOfferedRate()
    {
        QFETCH(DisplayMode, mode);
        QFETCH(double, expectedHz);
        auto service = openService();
        QVERIFY(service->applyAndKeep(mode));
        QCOMPARE(service->currentSize(), QSize(mode.width, mode.height));
        // The actual rate goes into the failure message.
        QVERIFY2(near(service->currentRefreshHz(), expectedHz), qPrintable(QString::number(service->currentRefreshHz())));
    }

    // A program that switched to 800x600 for its run leaves the starting mode
    // behind, however it ends.
    void temporaryModeUndoneWhenTheProgramEnds_data()
    {
        // How the child is ended. "quit" sends a line on its standard input; TERM, INT and HUP
        // send that signal; "xkill" closes its X client connection.
        QTest::addColumn<QString>("how");
        QTest::newRow("normal exit") << QStringLiteral("quit");
        QTest::newRow("SIGTERM") << QStringLiteral("TERM");
        QTest::newRow("SIGINT") << QStringLiteral("INT");
        QTest::newRow("SIGHUP") << QStringLiteral("HUP");
        QTest::newRow("X connection closed") << QStringLiteral("xkill");
    }
    void temporaryModeUndoneWhenTheProgramEnds()
    {
        QFETCH(QString, how);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // DISPLAY_MODE_CHILD is a path set at build time. The child reports on standard output
        // once it has switched, while its standard error comes through to the test's own.
        child.start(QStringLiteral(DISPLAY_MODE_CHILD), {});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(20000));
        const QByteArray line = child.readLine().trimmed();
        // The reply is "switched " followed by an id. The xkill case passes that id on after
        // cutting off those 9 characters.
        QVERIFY2(line.startsWith("switched "), line.constData());
        // Checked over the test's own connection before the child is ended, so the final check
        // shows an undo and not a switch that never happened.
        QCOMPARE(shown().output, QSize(800, 600));

        // The signal number for the three signal rows, and 0 for "quit" and "xkill", which then
        // take the other branches.
        const int signo = how == QLatin1String("TERM") ? SIGTERM
            : how == QLatin1String("INT")              ? SIGINT
            : how == QLatin1String("HUP")              ? SIGHUP
                                                       : 0;
        if (signo)
            ::kill(child.processId(), signo);
        else if (how == QLatin1String("quit"))
            child.write("quit\n");
        else
            QCOMPARE(QProcess::execute(QStringLiteral("xkill"), {QStringLiteral("-id"), QString::fromLatin1(line.mid(9))}), 0);
        QVERIFY(child.waitForFinished(20000));

        if (signo) {
            // Ended by the signal itself, after the restore.
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            // Under CrashExit, QProcess gives the signal number as the exit code, so this shows
            // the child died of the very signal it was sent.
            QCOMPARE(child.exitCode(), signo);
        } else if (how == QLatin1String("quit")) {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        }
        // On a failed check, the message says how the child ended, for example "exit code 0".
        const QByteArray ended = (child.exitStatus() == QProcess::CrashExit ? "signal " : "exit code ")
            + QByteArray::number(child.exitCode());
        // The xkill case has no exit check above, so only this on-screen result counts for it.
        QVERIFY2(shown().output == kStart, ended.constData());
        QCOMPARE(shown().root, kStart);
        QVERIFY(near(shown().refreshHz, 60));
    }
};

QTEST_MAIN(XRandrDisplayModesTest)
#include "tst_xrandr_display_modes.moc"
