#pragma once
// Gives a window its usual size and puts it in the middle of its screen.
// The size is in the desktop's scaled pixels (Xft.dpi, QT_SCALE_FACTOR), so
// the window is as large as other programs' windows there; but it never
// takes more than nine tenths of the screen's free area, which leaves room
// for a window manager's frame: on a small display at a large scale (800 x
// 600 at 200 %) the whole window, its buttons included, stays on the screen.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

inline void ResizeAndCentre(QWidget &window)
{
    QSize size(640, 480);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        size = size.boundedTo(free.size() * 9 / 10);
        QRect frame(QPoint(), size);
        frame.moveCenter(free.center());
        window.move(frame.topLeft());
    }
    window.resize(size);
}
