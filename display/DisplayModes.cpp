/*
 * Holds one display-mode service for the whole process. displayModes() creates it on first use
 * through create(), which tries XRandR on the xcb platform and otherwise falls back to the null
 * service. setDisplayModes() replaces it.
 */
#include "display/DisplayModes.h"
#include "display/NullDisplayModes.h"
#include "display/XRandrDisplayModes.h"
#include <QGuiApplication>

namespace display {

namespace {

std::unique_ptr<DisplayModeService> &installedService()
{
    static std::unique_ptr<DisplayModeService> service;
    return service;
}

// The X display Qt itself is connected to; $DISPLAY when Qt does not say.
QByteArray qtX11DisplayName()
{
    // Without a QGuiApplication, or off X11, the native interface is not asked and $DISPLAY is
    // used.
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        const QByteArray name = XRandrDisplayModes::displayNameOf(x11->display());
        if (!name.isEmpty())
            return name;
    }
    return qgetenv("DISPLAY");
}

} // namespace

std::unique_ptr<DisplayModeService> DisplayModes::create()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto xrandr = XRandrDisplayModes::open(qtX11DisplayName()))
            return xrandr;
    }
    // Also reached on xcb when open() returns nullptr, for example without RandR 1.2 or under
    // Xwayland.
    return std::make_unique<NullDisplayModes>();
}

DisplayModeService &displayModes()
{
    auto &service = installedService();
    if (!service)
        service = DisplayModes::create();
    return *service;
}

void setDisplayModes(std::unique_ptr<DisplayModeService> service)
{
    installedService() = std::move(service);
}

} // namespace display
