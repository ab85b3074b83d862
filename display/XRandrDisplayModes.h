#pragma once
// The display-mode service on X11 over the RandR extension (1.2 or later).
// It acts on the primary output (the first connected one where none is
// primary) through a connection of its own.
//
// "The kept mode" stands for the mode of the system settings: the mode in
// force when the service was created, replaced by each applyAndKeep. X keeps
// whatever mode was set last, so a kept mode stays after the program ends,
// and a temporary one is undone by the program at its own end
// (TemporaryModeGuard) or else by the display guardian (DisplayGuardian).
// Only the primary output's mode changes; the undo puts back the whole
// layout: every output's mode and position, and the screen's size.
//
// The colour depth of a running X server cannot change: the depth of a
// requested mode is recorded but not applied.
#include "display/DisplayModeService.h"
#include "display/randr/RandrLayout.h"
#include "display/randr/RandrOps.h"
#include <QByteArray>
#include <memory>

namespace display {

class XRandrDisplayModes : public DisplayModeService {
public:
    // nullptr when the display cannot be reached, lacks RandR 1.2 or is
    // Xwayland (modes there are the Wayland compositor's).
    static std::unique_ptr<XRandrDisplayModes> open(const QByteArray &displayName);
    static QByteArray displayNameOf(Display *dpy);
    // Where an earlier run's temporary mode is still in force (neither that
    // run nor its guardian could undo it), puts the user's layout back. Call
    // only while no other course book runs on the display.
    static bool recoverLeftover(Display *dpy);
    // Undoes a temporary mode still in force.
    ~XRandrDisplayModes() override;

    // A mode is offered when the output lists its size; the rate does not
    // matter (the nearest offered one is used), nor the depth.
    bool testMode(const DisplayMode &mode) override;
    bool applyTemporary(const DisplayMode &mode) override;
    bool applyAndKeep(const DisplayMode &mode) override;
    bool restoreKept() override;
    // Read from the server each time, so it is the new size right after a change.
    QSize currentSize() override;
    QPoint primaryOrigin() override;
    int currentDepth() override;

    // Refresh rate of the mode the primary output shows now; 0 when it is off.
    double currentRefreshHz();
    DisplayMode keptMode() const { return m_kept; }
    bool temporaryInForce() const;

private:
    XRandrDisplayModes(Display *dpy, QByteArray displayName);
    // Shows the offered mode on the primary output (at once when it shows it).
    bool show(const randr::PrimaryOutput &primary, const randr::OutputMode &target);
    // From now until forgetTemporary, every end of the program puts this back.
    void holdRestoreLayout(const randr::Layout &before);
    // The temporary mode is no more: nothing to undo at the end.
    void forgetTemporary();

    Display *m_dpy;
    QByteArray m_displayName;
    DisplayMode m_kept;            // as requested, depth included
    randr::OutputMode m_keptMode;  // as the server offers it
    randr::Layout m_restoreLayout; // all outputs, before the temporary mode
};

} // namespace display
