#include "display/XRandrDisplayModes.h"
#include "display/TemporaryModeGuard.h"
#include "display/randr/DisplayGuardian.h"
#include "display/randr/LayoutRecord.h"
#include <cmath>

namespace display {

std::unique_ptr<XRandrDisplayModes> XRandrDisplayModes::open(const QByteArray &displayName)
{
    Display *dpy = randr::openDisplay(displayName.toStdString());
    if (!dpy)
        return nullptr;
    if (!randr::hasRandr12(dpy) || randr::isXwayland(dpy)) {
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

bool XRandrDisplayModes::show(const randr::PrimaryOutput &primary, const randr::OutputMode &target)
{
    return primary.current.id == target.id || randr::setMode(m_dpy, primary.output, target);
}

bool XRandrDisplayModes::applyTemporary(const DisplayMode &mode)
{
    const randr::PrimaryOutput primary = randr::readPrimary(m_dpy);
    const randr::OutputMode *target = randr::chooseMode(primary.offered, mode.width, mode.height, mode.refreshHz);
    if (!target)
        return false;
    // The first temporary mode: the whole layout as it is now is what every
    // end of the program puts back, whichever outputs the user has. It is
    // handed to the guardian before anything changes, so that an end at any
    // moment from the switch on finds it held.
    const bool first = !temporaryInForce() && target->id != m_keptMode.id;
    if (first)
        holdRestoreLayout(randr::readLayout(m_dpy));
    if (!show(primary, *target)) {
        if (first)
            forgetTemporary();
        return false;
    }
    if (first)
        randr::writeRecord(m_dpy, m_restoreLayout, randr::readLayout(m_dpy));
    return true;
}

void XRandrDisplayModes::holdRestoreLayout(const randr::Layout &before)
{
    m_restoreLayout = before;
    const std::string name = m_displayName.toStdString();
    guardian::arm(name, before);
    // The restore at exit runs over a fresh connection: at exit or after
    // the loss of the X connection this one may be unusable.
    TemporaryModeGuard::arm(this, [name, before] {
        if (randr::restoreOnFreshConnection(name, before))
            guardian::disarm();
    });
}

bool XRandrDisplayModes::applyAndKeep(const DisplayMode &mode)
{
    const randr::PrimaryOutput primary = randr::readPrimary(m_dpy);
    const randr::OutputMode *target = randr::chooseMode(primary.offered, mode.width, mode.height, mode.refreshHz);
    if (!target || !show(primary, *target))
        return false;
    m_kept = mode;
    m_keptMode = *target;
    forgetTemporary();
    return true;
}

bool XRandrDisplayModes::restoreKept()
{
    const bool ok =
        temporaryInForce() ? randr::applyLayout(m_dpy, m_restoreLayout) : randr::showMode(m_dpy, m_keptMode);
    if (ok)
        forgetTemporary();
    return ok;
}

void XRandrDisplayModes::forgetTemporary()
{
    if (!temporaryInForce())
        return;
    TemporaryModeGuard::disarm(this);
    guardian::disarm();
    randr::eraseRecord(m_dpy);
}

bool XRandrDisplayModes::recoverLeftover(Display *dpy)
{
    return randr::hasRandr12(dpy) && !randr::isXwayland(dpy) && randr::recoverFromRecord(dpy);
}

QSize XRandrDisplayModes::currentSize()
{
    const randr::PrimaryOutput primary = randr::readPrimary(m_dpy);
    return {primary.screenWidth, primary.screenHeight};
}

QPoint XRandrDisplayModes::primaryOrigin()
{
    const randr::PrimaryOutput primary = randr::readPrimary(m_dpy);
    return {primary.x, primary.y};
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
