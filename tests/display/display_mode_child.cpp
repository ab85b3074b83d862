// Helper of tst_xrandr_display_modes: a program that switches the display to
// 800x600 for its run only, as the title screen does, and then waits to be
// ended. It prints "switched <window id>" once the switch is in force, and
// ends normally when a line arrives on its standard input.
#include "display/DisplayControl.h"
#include "display/DisplayModes.h"
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QWindow>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (!SwitchTo800x600()) {
        std::fprintf(stdout, "refused\n");
        return 2;
    }
    // Let Qt take in the new screen size first: Qt 6.4 can crash when its
    // connection is closed while it is still reading a screen change.
    const QDeadlineTimer deadline(10000);
    while (QGuiApplication::primaryScreen()->size() != QSize(800, 600) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // A window of Qt's own connection, so that the test can have the server
    // close that connection.
    QWindow window;
    window.resize(100, 100);
    window.show();
    std::fprintf(stdout, "switched %lu\n", static_cast<unsigned long>(window.winId()));
    std::fflush(stdout);

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    return app.exec();
}
