#pragma once
// Gives a window its usual size and puts it in the middle of its screen.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

inline void ResizeAndCentre(QWidget &window)
{
    window.resize(640, 480);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}
