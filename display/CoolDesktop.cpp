#include "display/CoolDesktop.h"
#include "display/DisplayModes.h"
#include "toolkit/base/Exception.h"

namespace {

constexpr QSize kResolutionSizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 960}, {1280, 1024}};

} // namespace

QSize ResolutionSize(TDisplayResolution resolution)
{
    return resolution < drError ? kResolutionSizes[resolution] : QSize();
}

TCoolDesktop::TCoolDesktop(QObject *owner) : QObject(owner)
{
}

TDisplayResolution TCoolDesktop::DisplayResolution() const
{
    const QSize size = display::displayModes().currentSize();
    for (int r = dr640x480; r < drError; ++r) {
        if (kResolutionSizes[r] == size)
            return TDisplayResolution(r);
    }
    throw tk::EDisplayError(QStringLiteral("Running with unknown display resolution"));
}

void TCoolDesktop::setDisplayResolution(TDisplayResolution resolution)
{
    if (applyIfOffered(resolution))
        return;
    // Refused: one step below what the screen shows now. Only once, so a
    // display that refuses that as well is left as it is.
    const TDisplayResolution now = DisplayResolution();
    applyIfOffered(now == dr640x480 ? drError : TDisplayResolution(now - 1));
}

bool TCoolDesktop::applyIfOffered(TDisplayResolution resolution)
{
    display::DisplayModeService &service = display::displayModes();
    const QSize size = resolution == drError ? service.currentSize() : ResolutionSize(resolution);
    const display::DisplayMode mode{size.width(), size.height(), service.currentDepth(), m_displayFrequency};
    if (!service.testMode(mode))
        return false;
    Q_EMIT OnDisplaySettingsChange();
    service.applyAndKeep(mode); // its result is not looked at
    return true;
}
