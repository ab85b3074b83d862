// Helper of test_xrandr_display_modes: a program that, like the course book,
// starts the display guardian and switches the display to 800x600 for its run
// only, then waits to be ended. It prints "switched <window id>" once the
// switch is in force. Lines on its standard input:
//   quit   end normally
//   keep   apply and keep 1024x768 (the mode outlives the program); prints "kept"
//   block  stop the UI thread for good (as a stuck program); prints "blocked"
#include "display/DisplayControl.h"
#include "display/DisplayModes.h"
#include "display/randr/DisplayGuardian.h"
#include "toolkit/modules/ModuleFile.h"
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

namespace {

void waitForQtToSee(QSize size)
{
    // Let Qt take in the new screen size first: Qt 6.4 can crash when its
    // connection is closed while it is still reading a screen change.
    const QDeadlineTimer deadline(10000);
    while (QGuiApplication::primaryScreen()->size() != size && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void say(const char *line)
{
    std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    display::guardian::start(
        QFile::encodeName(tk::FindModuleFile(QLatin1String(display::guardian::HelperFileName))).toStdString());
    if (!SwitchTo800x600()) {
        say("refused");
        return 2;
    }
    waitForQtToSee(QSize(800, 600));

    // A window of Qt's own connection, so that the test can have the server
    // close that connection.
    QWindow window;
    window.resize(100, 100);
    window.show();
    std::fprintf(stdout, "switched %lu\n", static_cast<unsigned long>(window.winId()));
    std::fflush(stdout);

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[64] = {};
        const ssize_t n = ::read(0, line, sizeof line - 1);
        const QByteArray command = QByteArray(line, n > 0 ? int(n) : 0).trimmed();
        if (command == "keep") {
            TCoolDesktop().setDisplayResolution(dr1024x768);
            waitForQtToSee(QSize(1024, 768));
            say("kept");
        } else if (command == "block") {
            say("blocked");
            for (;;)
                ::pause();
        } else {
            QCoreApplication::quit();
        }
    });
    return app.exec();
}
