// The display-mode service against a real X server with RandR: Xorg with the
// dummy driver (xorg-dummy.conf, started by with-xorg-dummy.sh). Every test
// starts from 1280x1024 at 60 Hz.
#include "RootWatch.h"
#include "display/DisplayControl.h"
#include "display/DisplayModes.h"
#include "display/XRandrDisplayModes.h"
#include "display/randr/LayoutRecord.h"
#include "display/randr/RandrLayout.h"
#include "display/randr/RandrOps.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using display::DisplayMode;
using display::XRandrDisplayModes;

Q_DECLARE_METATYPE(display::DisplayMode)

namespace {

const QSize kStart(1280, 1024);

std::unique_ptr<XRandrDisplayModes> openService()
{
    return XRandrDisplayModes::open(qgetenv("DISPLAY"));
}

// What the server shows, read over a connection of the test's own.
struct Shown {
    QSize output;
    QSize root;
    double refreshHz;
};
Shown shown()
{
    Display *dpy = display::randr::openDisplay(qgetenv("DISPLAY").toStdString());
    const display::randr::PrimaryOutput primary = display::randr::readPrimary(dpy);
    display::randr::closeDisplay(dpy);
    return {QSize(primary.screenWidth, primary.screenHeight), QSize(primary.rootWidth, primary.rootHeight),
            primary.current.refreshHz};
}

// An earlier run's leftover mode put back over a connection of its own.
bool recoverLeftover()
{
    Display *dpy = display::randr::openDisplay(qgetenv("DISPLAY").toStdString());
    const bool recovered = dpy && XRandrDisplayModes::recoverLeftover(dpy);
    if (dpy)
        display::randr::closeDisplay(dpy);
    return recovered;
}

// The helper program and its guardian among the processes that have this
// entry in their environment. Others may carry it for a while: without a
// session bus, the D-Bus library forks its launcher from the program.
QList<qint64> pidsWith(const QByteArray &entry)
{
    QList<qint64> found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString &pid : pids) {
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (!environ.open(QIODevice::ReadOnly) || !environ.readAll().split('\0').contains(entry)
            || !comm.open(QIODevice::ReadOnly))
            continue;
        const QByteArray name = comm.readAll().trimmed();
        // The guardian's program before and after it has named itself.
        if (name == "display_mode_ch" || name == "coursebook" || name == "cb-display-guar" || name == "coursebook-disp")
            found << pid.toLongLong();
    }
    return found;
}

int processesWith(const QByteArray &entry)
{
    return int(pidsWith(entry).size());
}

void markWith(QProcess &process, const QByteArray &token)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const int equals = token.indexOf('=');
    env.insert(QString::fromLatin1(token.left(equals)), QString::fromLatin1(token.mid(equals + 1)));
    process.setProcessEnvironment(env);
}

// Starts the helper program, which switches to 800x600; its environment
// carries the token, and so does its guardian's.
bool startChild(QProcess &child, const QByteArray &token)
{
    markWith(child, token);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(DISPLAY_MODE_CHILD), {});
    return child.waitForStarted() && child.waitForReadyRead(20000) && child.peek(9) == "switched ";
}

int signalNamed(const QString &name)
{
    static const QMap<QString, int> signals_{
        {QStringLiteral("TERM"), SIGTERM}, {QStringLiteral("INT"), SIGINT},   {QStringLiteral("HUP"), SIGHUP},
        {QStringLiteral("QUIT"), SIGQUIT}, {QStringLiteral("USR1"), SIGUSR1}, {QStringLiteral("ALRM"), SIGALRM},
        {QStringLiteral("BUS"), SIGBUS},   {QStringLiteral("FPE"), SIGFPE},   {QStringLiteral("ABRT"), SIGABRT},
        {QStringLiteral("SEGV"), SIGSEGV}, {QStringLiteral("KILL"), SIGKILL}};
    return signals_.value(name, 0);
}

bool near(double hz, double expected)
{
    return qAbs(hz - expected) < 0.5;
}

} // namespace

class TestXRandrDisplayModes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The children ended by SIGSEGV and the like leave no core files.
        const struct rlimit none = {0, 0};
        setrlimit(RLIMIT_CORE, &none);
    }

    void init()
    {
        // The starting mode, kept (as the previous test may have left another).
        auto reset = openService();
        QVERIFY(reset);
        QVERIFY(reset->applyAndKeep({kStart.width(), kStart.height(), 0, 60}));
        QCOMPARE(shown().output, kStart);
        QVERIFY(near(shown().refreshHz, 60));
    }

    void createdForAnX11DisplayWithRandr()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        auto service = display::DisplayModes::create();
        QVERIFY(dynamic_cast<XRandrDisplayModes *>(service.get()));
        QCOMPARE(service->currentSize(), kStart);
        QCOMPARE(service->currentDepth(), 24);
    }

    void testsWithoutChanging_data()
    {
        QTest::addColumn<DisplayMode>("mode");
        QTest::addColumn<bool>("offered");
        QTest::newRow("800x600 16 bits, any rate") << DisplayMode{800, 600, 16, 0} << true;
        QTest::newRow("1024x768 at 75") << DisplayMode{1024, 768, 24, 75} << true;
        QTest::newRow("1152x864 at 75, offered at 60 only") << DisplayMode{1152, 864, 32, 75} << true;
        QTest::newRow("1600x1200 not offered") << DisplayMode{1600, 1200, 24, 60} << false;
        QTest::newRow("1366x768 not offered") << DisplayMode{1366, 768, 24, 0} << false;
    }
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
        QCOMPARE(shown().root, QSize(800, 600));
        QCOMPARE(service->currentDepth(), 24); // a running X server keeps its depth
        QVERIFY(service->temporaryInForce());

        QVERIFY(service->restoreKept());
        QCOMPARE(service->currentSize(), kStart);
        QCOMPARE(shown().root, kStart);
        QVERIFY(near(service->currentRefreshHz(), 60));
        QVERIFY(!service->temporaryInForce());
        // Restoring again finds the kept mode in place.
        QVERIFY(service->restoreKept());
        QCOMPARE(service->currentSize(), kStart);
    }

    void keptModeReplacesTheStartingOne()
    {
        auto service = openService();
        QVERIFY(service->applyTemporary({800, 600, 16, 0}));
        QVERIFY(service->applyAndKeep({1024, 768, 16, 75}));
        QVERIFY(!service->temporaryInForce());
        QCOMPARE(service->keptMode().bitsPerPixel, 16);
        QVERIFY(service->applyTemporary({800, 600, 16, 0}));
        QVERIFY(service->restoreKept());
        QCOMPARE(service->currentSize(), QSize(1024, 768));
        QVERIFY(near(service->currentRefreshHz(), 75));
        // A kept mode outlives the service.
        service.reset();
        QCOMPARE(shown().output, QSize(1024, 768));
        QCOMPARE(shown().root, QSize(1024, 768));
    }

    void temporaryModeUndoneWhenTheServiceGoes()
    {
        auto service = openService();
        QVERIFY(service->applyTemporary({1024, 768, 16, 0}));
        QCOMPARE(shown().output, QSize(1024, 768));
        service.reset();
        QCOMPARE(shown().output, kStart);
        QVERIFY(near(shown().refreshHz, 60));
    }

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
        QVERIFY2(near(service->currentRefreshHz(), expectedHz),
                 qPrintable(QString::number(service->currentRefreshHz())));
    }

    // A program that switched to 800x600 for its run leaves the starting mode
    // behind however it ends, stuck or not, within two seconds, and its
    // guardian does not stay; a mode kept on purpose stays.
    void temporaryModeUndoneWhenTheProgramEnds_data()
    {
        QTest::addColumn<QByteArray>("before"); // a line for the child first
        QTest::addColumn<QString>("how");       // quit, xkill or a signal's name
        QTest::addColumn<QSize>("after");
        const QSize kept(1024, 768);
        QTest::newRow("normal exit") << QByteArray() << QStringLiteral("quit") << kStart;
        QTest::newRow("X connection closed") << QByteArray() << QStringLiteral("xkill") << kStart;
        for (const char *sig : {"TERM", "INT", "HUP", "QUIT", "USR1", "ALRM", "BUS", "FPE", "ABRT", "SEGV", "KILL"})
            QTest::newRow(sig) << QByteArray() << QString::fromLatin1(sig) << kStart;
        QTest::newRow("TERM, UI thread stuck") << QByteArray("block") << QStringLiteral("TERM") << kStart;
        QTest::newRow("KILL, UI thread stuck") << QByteArray("block") << QStringLiteral("KILL") << kStart;
        QTest::newRow("kept mode, then KILL") << QByteArray("keep") << QStringLiteral("KILL") << kept;
        QTest::newRow("kept mode, then normal exit") << QByteArray("keep") << QStringLiteral("quit") << kept;
    }
    void temporaryModeUndoneWhenTheProgramEnds()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, how);
        QFETCH(QSize, after);
        // Marks the child and its guardian, which inherits the environment.
        const QByteArray token = "CB_GUARD_TEST=" + QByteArray::number(QCoreApplication::applicationPid()) + '-'
            + QByteArray(QTest::currentDataTag()).toHex();
        QProcess child;
        QVERIFY(startChild(child, token));
        const QByteArray line = child.readLine().trimmed();
        QCOMPARE(shown().output, QSize(800, 600));
        QTRY_COMPARE(processesWith(token), 2); // the child and its guardian
        if (!before.isEmpty()) {
            child.write(before + '\n');
            QVERIFY(child.waitForReadyRead(20000));
            QVERIFY(!child.readLine().trimmed().isEmpty());
        }

        const int signo = signalNamed(how);
        if (signo)
            ::kill(child.processId(), signo);
        else if (how == QLatin1String("quit"))
            child.write("quit\n");
        else
            QCOMPARE(
                QProcess::execute(QStringLiteral("xkill"), {QStringLiteral("-id"), QString::fromLatin1(line.mid(9))}),
                0);
        QVERIFY(child.waitForFinished(20000));
        if (signo) {
            // Ended by the signal itself, with its default action.
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            QCOMPARE(child.exitCode(), signo);
        } else if (how == QLatin1String("quit")) {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(shown().output, after, 2000);
        QCOMPARE(shown().root, after);
        QTRY_COMPARE_WITH_TIMEOUT(processesWith(token), 0, 2000);
        if (after == kStart)
            QVERIFY(near(shown().refreshHz, 60));
    }

    // The course book ended at its first moments with the display changed:
    // the moment the server reports the screen at 800x600 (the switch may
    // not even be complete) and the moment the title screen is mapped. Each
    // signal ends it ten times at each moment; every time the starting mode
    // is back within two seconds and nothing stays behind.
    void temporaryModeUndoneWhenEndedEarly_data()
    {
        QTest::addColumn<int>("signo");
        QTest::addColumn<bool>("atTitleScreen");
        for (const char *sig : {"KILL", "TERM", "ABRT"}) {
            QTest::addRow("%s at the switch", sig) << signalNamed(QString::fromLatin1(sig)) << false;
            QTest::addRow("%s at the title screen", sig) << signalNamed(QString::fromLatin1(sig)) << true;
        }
    }
    void temporaryModeUndoneWhenEndedEarly()
    {
        QFETCH(int, signo);
        QFETCH(bool, atTitleScreen);
        const QByteArray token = "CB_GUARD_TEST=early-" + QByteArray::number(QCoreApplication::applicationPid());
        for (int run = 1; run <= 10; ++run) {
            const QByteArray where = "run " + QByteArray::number(run);
            RootWatch watch;
            QVERIFY(watch.connected());
            // The previous run's claim on the display is gone with it.
            QTRY_VERIFY2(!watch.courseBookRuns(), where.constData());
            QProcess program;
            markWith(program, token);
            program.setWorkingDirectory(QStringLiteral(CONTENT_FOLDER));
            program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            program.start(QStringLiteral(COURSEBOOK), {});
            QVERIFY2(program.waitForStarted(), where.constData());
            QVERIFY2(atTitleScreen ? watch.waitForMappedWindow("Form3", 30000)
                                   : watch.waitForScreenSize({800, 600}, 30000),
                     where.constData());
            ::kill(pid_t(program.processId()), signo);
            QVERIFY2(program.waitForFinished(20000), where.constData());
            QCOMPARE(program.exitCode(), signo);
            QTRY_VERIFY2_WITH_TIMEOUT(shown().output == kStart && shown().root == kStart,
                                      QByteArray(where + " left the display changed").constData(), 2000);
            QTRY_VERIFY2_WITH_TIMEOUT(processesWith(token) == 0, QByteArray(where + ": a process stays").constData(),
                                      2000);
        }
    }

    // A run whose end nobody could clean up after (the program and its
    // guardian both killed) leaves a record behind; the next run puts the
    // user's layout back, unless the user has set another one since.
    void leftoverModeRecovered_data()
    {
        QTest::addColumn<bool>("userChangedIt");
        QTest::newRow("left as it was") << false;
        QTest::newRow("user set 1024x768 since") << true;
    }
    void leftoverModeRecovered()
    {
        QFETCH(bool, userChangedIt);
        const QByteArray token = "CB_GUARD_TEST=leftover-" + QByteArray::number(QCoreApplication::applicationPid());
        QProcess child;
        QVERIFY(startChild(child, token));
        // The guardian may still be forking: kill until only the program is left.
        const auto killGuardians = [&] {
            for (qint64 pid : pidsWith(token))
                if (pid != child.processId())
                    ::kill(pid_t(pid), SIGKILL);
            return processesWith(token);
        };
        QTRY_COMPARE(killGuardians(), 1);
        ::kill(child.processId(), SIGKILL);
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(shown().output, QSize(800, 600)); // nobody put it back

        QSize expected = kStart;
        if (userChangedIt) {
            QVERIFY(openService()->applyAndKeep({1024, 768, 24, 0}));
            expected = QSize(1024, 768);
        }
        QCOMPARE(recoverLeftover(), !userChangedIt);
        QCOMPARE(shown().output, expected);
        QCOMPARE(shown().root, expected);
        // The record is gone.
        QVERIFY(!recoverLeftover());
    }

    // A record that another X client wrote, or that no longer fits the
    // server, is removed and never applied, even while the display shows
    // the record's "temporary" layout; a record of a layout the server has
    // is.
    void recordNotFittingTheServerIgnored_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QSize>("after");
        QTest::newRow("1024x768, a mode the server has") << QStringLiteral("1024x768") << QSize(1024, 768);
        QTest::newRow("640x350, a mode the server has") << QStringLiteral("640x350") << kStart;
        QTest::newRow("a mode that does not exist") << QStringLiteral("no mode") << kStart;
        QTest::newRow("screen of 1x1") << QStringLiteral("1x1") << kStart;
        QTest::newRow("an output that does not exist") << QStringLiteral("no output") << kStart;
        QTest::newRow("every output dark") << QStringLiteral("dark") << kStart;
        QTest::newRow("garbage") << QStringLiteral("garbage") << kStart;
        QTest::newRow("not text") << QStringLiteral("numbers") << kStart;
    }
    void recordNotFittingTheServerIgnored()
    {
        QFETCH(QString, record);
        QFETCH(QSize, after);
        const QByteArray name = "_COURSEBOOK_LAYOUT_U" + QByteArray::number(::getuid());
        RootWatch watch;
        QVERIFY(watch.connected());
        Display *dpy = display::randr::openDisplay(qgetenv("DISPLAY").toStdString());
        QVERIFY(dpy);
        const auto xrandr = [](const QString &args) {
            QProcess::execute(QStringLiteral("xrandr"), args.split(QLatin1Char(' ')));
        };
        xrandr(QStringLiteral("--newmode 640x350_85 31.50 640 672 736 832 350 382 385 445 +hsync -vsync"));
        xrandr(QStringLiteral("--addmode DUMMY0 640x350_85"));
        const auto removeMode = qScopeGuard([&] {
            xrandr(QStringLiteral("--delmode DUMMY0 640x350_85"));
            xrandr(QStringLiteral("--rmmode 640x350_85"));
        });
        const display::randr::PrimaryOutput primary = display::randr::readPrimary(dpy);
        const auto modeId = [&](int width, int height) {
            const auto *mode = display::randr::chooseMode(primary.offered, width, height, 0);
            return mode ? mode->id : 0;
        };
        QVERIFY(modeId(640, 350));

        const display::randr::Layout now = display::randr::readLayout(dpy);
        display::randr::Layout user = now;
        auto lit = std::find_if(user.crtcs.begin(), user.crtcs.end(), [](const auto &c) { return c.mode != 0; });
        QVERIFY(lit != user.crtcs.end());
        if (record == QLatin1String("1024x768") || record == QLatin1String("640x350")) {
            const bool small = record == QLatin1String("640x350");
            lit->mode = small ? modeId(640, 350) : modeId(1024, 768);
            user.width = small ? 640 : 1024;
            user.height = small ? 350 : 768;
        } else if (record == QLatin1String("no mode")) {
            lit->mode = 0x7ffffff;
        } else if (record == QLatin1String("1x1")) {
            user.width = user.height = 1;
        } else if (record == QLatin1String("no output")) {
            lit->outputs = {0x7ffffff};
        } else if (record == QLatin1String("dark")) {
            for (auto &crtc : user.crtcs)
                crtc.mode = 0;
        }
        if (record == QLatin1String("garbage"))
            watch.setRootProperty(name, "STRING", 8, "1280 1024 garbage\t\x01\xff");
        else if (record == QLatin1String("numbers"))
            watch.setRootProperty(name, "CARDINAL", 32, QByteArray(64, '\x01'));
        else
            display::randr::writeRecord(dpy, user, now);

        const bool applied = after != kStart;
        QCOMPARE(XRandrDisplayModes::recoverLeftover(dpy), applied);
        if (!applied) // not a single output changed, none went dark
            QCOMPARE(display::randr::toText(display::randr::readLayout(dpy)), display::randr::toText(now));
        display::randr::closeDisplay(dpy);
        QCOMPARE(shown().output, after);
        QCOMPARE(shown().root, after);
        QVERIFY(!watch.hasRootProperty(name));
    }
};

QTEST_MAIN(TestXRandrDisplayModes)
#include "test_xrandr_display_modes.moc"
