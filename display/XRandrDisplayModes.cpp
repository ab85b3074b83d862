#include "display/XRandrDisplayModes.h"
#include "display/TemporaryModeGuard.h"
#include <cmath>

namespace display {

std::unique_ptr<XRandrDisplayModes> XRandrDisplayModes::open(const QByteArray &displayName)
{
    Display *dpy = randr::openDisplay(displayName.toStdString());
    if (!dpy)
        return nullptr;
    if (!randr::hasRandr12(dpy)) {
        randr::closeDisplay(dpy);
        return nullptr;
    }
    return std::unique_ptr<XRandrDisplayModes>(new XRandrDisplayModes(dpy, displayName));
}

QByteArray XRandrDisplayModes::displayNameOf(Display *dpy)
{
    return QByteArray::fromStdString(randr::displayName(dpy));
}

XRandrDisplayModes::XRandrDisplayModes(Display *dpy, QByteArray displayName)
    : m_dpy(dpy), m_displayName(std::move(displayName))
{
    // The mode in force now stands for the mode of the system settings.
    const randr::PrimaryOutput primary = randr::readPrimary(m_dpy);
    m_keptMode = primary.current;
    m_kept = {primary.current.width, primary.current.height, randr::screenDepth(m_dpy),
              int(std::lround(primary.current.refreshHz))};
    // Should the X connection be lost, restore over a new one on the way out.
    randr::onConnectionLost([] { TemporaryModeGuard::restoreNow(); });
}

XRandrDisplayModes::~XRandrDisplayModes()
{
    if (temporaryInForce())
        TemporaryModeGuard::restoreNow();
    randr::closeDisplay(m_dpy);
}

bool XRandrDisplayModes::testMode(const DisplayMode &mode)
{
    const randr::PrimaryOutput primary = randr::readPrimary(m_dpy);
    return randr::chooseMode(primary.offered, mode.width, mode.height, mode.refreshHz) != nullptr;
}

bool XRandrDisplayModes::apply(const DisplayMode &mode, randr::OutputMode *shown)
{
    const randr::PrimaryOutput primary = randr::readPrimary(m_dpy);
    const randr::OutputMode *target = randr::chooseMode(primary.offered, mode.width, mode.height, mode.refreshHz);
    if (!target)
        return false;
    *shown = *target;
    return primary.current.id == target->id || randr::setMode(m_dpy, primary.output, *target);
}

bool XRandrDisplayModes::applyTemporary(const DisplayMode &mode)
{
    randr::OutputMode shown;
    if (!apply(mode, &shown))
        return false;
    if (shown.id != m_keptMode.id && !temporaryInForce()) {
        // The restore runs over a fresh connection: at exit or after the
        // loss of the X connection this one may be unusable.
        const std::string name = m_displayName.toStdString();
        const randr::OutputMode kept = m_keptMode;
        TemporaryModeGuard::arm(this, [name, kept] { randr::showModeOnFreshConnection(name, kept); });
    }
    return true;
}

bool XRandrDisplayModes::applyAndKeep(const DisplayMode &mode)
{
    randr::OutputMode shown;
    if (!apply(mode, &shown))
        return false;
    m_kept = mode;
    m_keptMode = shown;
    TemporaryModeGuard::disarm(this);
    return true;
}

bool XRandrDisplayModes::restoreKept()
{
    const bool ok = randr::showMode(m_dpy, m_keptMode);
    if (ok)
        TemporaryModeGuard::disarm(this);
    return ok;
}

QSize XRandrDisplayModes::currentSize()
{
    const randr::PrimaryOutput primary = randr::readPrimary(m_dpy);
    return {primary.screenWidth, primary.screenHeight};
}

int XRandrDisplayModes::currentDepth()
{
    return randr::screenDepth(m_dpy);
}

double XRandrDisplayModes::currentRefreshHz()
{
    return randr::readPrimary(m_dpy).current.refreshHz;
}

bool XRandrDisplayModes::temporaryInForce() const
{
    return TemporaryModeGuard::armedBy(this);
}

} // namespace display
