/*
 * Reports the primary screen's size, origin and depth as Qt sees them. Each getter returns an
 * empty or zero value when there is no QGuiApplication or no primary screen.
 */
#include "display/NullDisplayModes.h"
#include <QGuiApplication>
#include <QScreen>

namespace display {

QSize NullDisplayModes::currentSize()
{
    const QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->size() : QSize();
}

QPoint NullDisplayModes::primaryOrigin()
{
    const QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->geometry().topLeft() : QPoint();
}

int NullDisplayModes::currentDepth()
{
    const QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->depth() : 0;
}

} // namespace display
