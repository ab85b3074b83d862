#pragma once
// Startup notification, as X desktops have it, for the programs the course
// book starts. On X11 each start is announced on the root window (a "new:"
// message) under an id that carries the X time of the student's latest click
// or key, and the program gets that id in DESKTOP_STARTUP_ID: a window
// manager that keeps new windows from taking the focus sees that the student
// asked for this one and brings it to the front, and a desktop can show that
// the program is starting. The program ends the notification ("remove:") when
// its first window shows, as Qt and GTK programs do; a start that fails ends
// it here. Without X11 (on Wayland, without a display) nothing is announced:
// the course book is then no Wayland client, so it has no activation token
// (XDG_ACTIVATION_TOKEN) to pass on.
//
// The student's input is watched from the moment the application object is
// made; the time is the X server's, as Qt's input events carry it there.
#include <QByteArray>

namespace tk {

class StartupNotice {
public:
    // Announces the start of the program named `name` (its file name).
    explicit StartupNotice(const QByteArray &name);

    // "DESKTOP_STARTUP_ID=<id>" for the program's environment; empty when
    // nothing was announced.
    QByteArray EnvironmentEntry() const;

    // The program did not start: the notification ends.
    void Cancel();

private:
    QByteArray m_id;
};

} // namespace tk
