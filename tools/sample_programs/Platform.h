#pragma once
// The window system: the one the desktop or the user asks for in
// QT_QPA_PLATFORM, with X11 behind a Wayland platform wherever there is an X
// display (Xwayland), so that a machine without Qt's Wayland plugin still
// shows the program (Qt then says in one line on standard error that it
// could not find the plugin) instead of ending at start. Call before
// QApplication is made.
#include <QByteArray>
#include <QtGlobal>

inline void AllowX11Fallback()
{
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    if (asked.startsWith("wayland") && !asked.contains("xcb") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", asked + ";xcb");
}
