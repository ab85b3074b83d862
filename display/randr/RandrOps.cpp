/*
 * Wraps libXrandr for the primary output: reading its modes and placement, choosing and setting a
 * mode, and a few server queries. readPrimary gathers a PrimaryOutput, and chooseMode picks from
 * its offered list. showMode joins these with setMode, which resizes the root window around the
 * new picture inside a server grab and tries to put the old mode back when the change fails.
 * onConnectionLost installs an I/O error handler once and keeps the hook in file-level globals
 * that closeDisplay also reads.
 */
#include "display/randr/RandrOps.h"
#include "display/randr/RandrErrorTrap.h"
#include "display/randr/ScreenMillimetres.h"
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace display::randr {

namespace {

double refreshOf(const XRRModeInfo &mode)
{
    // Zero totals give 0 rather than a division by zero.
    if (mode.hTotal == 0 || mode.vTotal == 0)
        return 0;
    // The dot clock is divided by the pixels per frame: 148500000 / (2200 x 1125) = 60 Hz. Double
    // scan halves the result and interlace doubles it.
    double hz = double(mode.dotClock) / (double(mode.hTotal) * double(mode.vTotal));
    if (mode.modeFlags & RR_DoubleScan)
        hz /= 2;
    if (mode.modeFlags & RR_Interlace)
        hz *= 2;
    return hz;
}

OutputMode describe(const XRRScreenResources *res, RRMode id)
{
    for (int i = 0; i < res->nmode; ++i) {
        const XRRModeInfo &info = res->modes[i];
        if (info.id == id)
            return {id, int(info.width), int(info.height), refreshOf(info)};
    }
    // An id the server does not list yields id 0 and zero sizes.
    return {};
}

bool sideways(Rotation rotation)
{
    return rotation & (RR_Rotate_90 | RR_Rotate_270);
}

// The primary output when it is connected, else the first connected output.
RROutput findPrimary(Display *dpy, XRRScreenResources *res)
{
    const RROutput primary = XRRGetOutputPrimary(dpy, DefaultRootWindow(dpy));
    RROutput firstConnected = 0;
    for (int i = 0; i < res->noutput; ++i) {
        // Outputs whose info cannot be read are skipped, as are disconnected ones, so a
        // disconnected primary is passed over.
        XRROutputInfo *info = XRRGetOutputInfo(dpy, res, res->outputs[i]);
        if (!info)
            continue;
        const bool connected = info->connection == RR_Connected;
        XRRFreeOutputInfo(info);
        if (!connected)
            continue;
        if (res->outputs[i] == primary)
            return primary;
        if (!firstConnected)
            firstConnected = res->outputs[i];
    }
    return firstConnected;
}

void rootSize(Display *dpy, int &width, int &height)
{
    Window root;
    int x, y;
    unsigned int w = 0, h = 0, border, depth;
    XGetGeometry(dpy, DefaultRootWindow(dpy), &root, &x, &y, &w, &h, &border, &depth);
    width = int(w);
    height = int(h);
}

// A CRTC for an output that has none: one it may use that drives no output.
RRCrtc freeCrtcFor(Display *dpy, XRRScreenResources *res, const XRROutputInfo *output)
{
    for (int i = 0; i < output->ncrtc; ++i) {
        XRRCrtcInfo *crtc = XRRGetCrtcInfo(dpy, res, output->crtcs[i]);
        if (!crtc)
            continue;
        // Returns 0 when every CRTC the output may use already drives something.
        const bool unused = crtc->noutput == 0;
        XRRFreeCrtcInfo(crtc);
        if (unused)
            return output->crtcs[i];
    }
    return 0;
}

void (*g_connectionLostHook)() = nullptr;
XIOErrorHandler g_previousIOHandler = nullptr;
bool g_connectionLost = false;

int onIOError(Display *dpy)
{
    // Xlib ends the process when this returns, so whatever must happen on
    // the way out happens here; it may not use this connection any more.
    if (!g_connectionLost) {
        g_connectionLost = true;
        if (g_connectionLostHook)
            g_connectionLostHook();
    }
    if (g_previousIOHandler)
        return g_previousIOHandler(dpy);
    // With no earlier handler, the process ends with status 1.
    std::exit(1);
}

} // namespace

Display *openDisplay(const std::string &name)
{
    // An empty name passes nullptr, so Xlib takes the DISPLAY environment variable.
    return XOpenDisplay(name.empty() ? nullptr : name.c_str());
}

void closeDisplay(Display *dpy)
{
    // A lost connection cannot be closed cleanly: Xlib would report the loss again.
    if (dpy && !g_connectionLost)
        XCloseDisplay(dpy);
}

std::string displayName(Display *dpy)
{
    const char *name = dpy ? DisplayString(dpy) : nullptr;
    return name ? name : "";
}

bool hasRandr12(Display *dpy)
{
    int eventBase, errorBase, major = 0, minor = 0;
    if (!XRRQueryExtension(dpy, &eventBase, &errorBase) || !XRRQueryVersion(dpy, &major, &minor))
        return false;
    // For example, 1.1 fails while 1.2 and 2.0 pass.
    return major > 1 || (major == 1 && minor >= 2);
}

bool isXwayland(Display *dpy)
{
    int opcode, event, error;
    if (XQueryExtension(dpy, "XWAYLAND", &opcode, &event, &error))
        return true;
    // Older servers lack the extension but name their outputs so.
    bool xwayland = false;
    if (XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, DefaultRootWindow(dpy))) {
        for (int i = 0; i < res->noutput && !xwayland; ++i) {
            if (XRROutputInfo *info = XRRGetOutputInfo(dpy, res, res->outputs[i])) {
                // rfind at position 0 tests for a prefix: "XWAYLAND0" matches and "eDP-1" does
                // not.
                xwayland = std::string(info->name, size_t(info->nameLen)).rfind("XWAYLAND", 0) == 0;
                XRRFreeOutputInfo(info);
            }
        }
        XRRFreeScreenResources(res);
    }
    return xwayland;
}

int screenDepth(Display *dpy)
{
    return DefaultDepth(dpy, DefaultScreen(dpy));
}

PrimaryOutput readPrimary(Display *dpy)
{
    PrimaryOutput result;
    rootSize(dpy, result.rootWidth, result.rootHeight);
    // With no output, or one switched off, the shown size stays the root's size.
    result.screenWidth = result.rootWidth;
    result.screenHeight = result.rootHeight;
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, DefaultRootWindow(dpy));
    if (!res)
        return result;
    result.output = findPrimary(dpy, res);
    // offered stays empty when there is no output or its info cannot be read.
    if (XRROutputInfo *out = result.output ? XRRGetOutputInfo(dpy, res, result.output) : nullptr) {
        for (int i = 0; i < out->nmode; ++i)
            result.offered.push_back(describe(res, out->modes[i]));
        if (XRRCrtcInfo *crtc = out->crtc ? XRRGetCrtcInfo(dpy, res, out->crtc) : nullptr) {
            if (crtc->mode) {
                result.current = describe(res, crtc->mode);
                result.x = crtc->x;
                result.y = crtc->y;
                result.screenWidth = int(crtc->width);
                result.screenHeight = int(crtc->height);
            }
            XRRFreeCrtcInfo(crtc);
        }
        XRRFreeOutputInfo(out);
    }
    XRRFreeScreenResources(res);
    return result;
}

const OutputMode *chooseMode(const std::vector<OutputMode> &offered, int width, int height, int refreshHz)
{
    const OutputMode *best = nullptr;
    for (const OutputMode &mode : offered) {
        if (mode.width != width || mode.height != height)
            continue;
        if (refreshHz <= 0)
            return &mode;
        // Strict comparison keeps the earlier of two equally near rates. For 60 among 59.94, 60.0
        // and 50, 60.0 wins.
        if (!best || std::fabs(mode.refreshHz - refreshHz) < std::fabs(best->refreshHz - refreshHz))
            best = &mode;
    }
    return best;
}

bool setMode(Display *dpy, unsigned long outputId, const OutputMode &mode)
{
    const Window root = DefaultRootWindow(dpy);
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, root);
    if (!res)
        return false;
    RROutput output = outputId;
    XRROutputInfo *out = XRRGetOutputInfo(dpy, res, output);
    // Uses the output's current CRTC, else a free one it may use; unreadable output info gives 0.
    const RRCrtc crtc = !out ? 0 : out->crtc ? out->crtc : freeCrtcFor(dpy, res, out);
    XRRCrtcInfo *old = crtc ? XRRGetCrtcInfo(dpy, res, crtc) : nullptr;
    // With no CRTC, or none that can be read, nothing has been changed.
    if (!old) {
        if (out)
            XRRFreeOutputInfo(out);
        XRRFreeScreenResources(res);
        return false;
    }

    // The screen must hold the output's new picture and every other output's.
    const Rotation rotation = old->mode ? old->rotation : RR_Rotate_0;
    const int x = old->mode ? old->x : 0;
    const int y = old->mode ? old->y : 0;
    // For example, a CRTC at 1920,0 taking 1280 x 1024 beside another showing 1920 x 1080 at 0,0
    // gives a screen of 3200 x 1080.
    int newWidth = x + (sideways(rotation) ? mode.height : mode.width);
    int newHeight = y + (sideways(rotation) ? mode.width : mode.height);
    for (int i = 0; i < res->ncrtc; ++i) {
        if (res->crtcs[i] == crtc)
            continue;
        if (XRRCrtcInfo *other = XRRGetCrtcInfo(dpy, res, res->crtcs[i])) {
            if (other->mode) {
                newWidth = std::max(newWidth, other->x + int(other->width));
                newHeight = std::max(newHeight, other->y + int(other->height));
            }
            XRRFreeCrtcInfo(other);
        }
    }
    int minWidth, minHeight, maxWidth, maxHeight;
    XRRGetScreenSizeRange(dpy, root, &minWidth, &minHeight, &maxWidth, &maxHeight);
    newWidth = std::max(newWidth, minWidth);
    newHeight = std::max(newHeight, minHeight);

    // Beyond the server's maximum, nothing is sent and false is returned.
    bool ok = newWidth <= maxWidth && newHeight <= maxHeight;
    if (ok) {
        int oldWidth, oldHeight;
        rootSize(dpy, oldWidth, oldHeight);

        // The trap is set before the grab, so it counts only the requests below.
        ErrorTrap trap(dpy);
        XGrabServer(dpy);
        // A CRTC may not reach beyond the screen, so before the screen
        // shrinks it is switched off; it is switched on again below.
        const bool outsideNewScreen =
            old->mode && (old->x + int(old->width) > newWidth || old->y + int(old->height) > newHeight);
        if (outsideNewScreen)
            XRRSetCrtcConfig(dpy, res, crtc, CurrentTime, 0, 0, 0, RR_Rotate_0, nullptr, 0);
        if (newWidth != oldWidth || newHeight != oldHeight) {
            const Millimetres mm = ScreenMillimetres(dpy, newWidth, newHeight);
            XRRSetScreenSize(dpy, root, newWidth, newHeight, mm.width, mm.height);
        }
        // Only this output is passed, so the CRTC drives it alone afterwards.
        Status status = XRRSetCrtcConfig(dpy, res, crtc, CurrentTime, x, y, mode.id, rotation, &output, 1);
        ok = status == RRSetConfigSuccess;
        // A CRTC that was off is left off, because there is no earlier mode to return to.
        if (!ok && old->mode) {
            // Leave the display as it was rather than dark.
            if (newWidth != oldWidth || newHeight != oldHeight) {
                const Millimetres mm = ScreenMillimetres(dpy, oldWidth, oldHeight);
                XRRSetScreenSize(dpy, root, oldWidth, oldHeight, mm.width, mm.height);
            }
            XRRSetCrtcConfig(dpy, res, crtc, CurrentTime, old->x, old->y, old->mode, old->rotation, old->outputs,
                             old->noutput);
        }
        XUngrabServer(dpy);
        // clean() syncs after the ungrab, so a failed request of any kind, rollback included,
        // makes the result false.
        ok = trap.clean() && ok;
    }
    XRRFreeCrtcInfo(old);
    // out is not null here: old exists only when a CRTC was found, and that needs out.
    XRRFreeOutputInfo(out);
    XRRFreeScreenResources(res);
    return ok;
}

bool showMode(Display *dpy, const OutputMode &mode)
{
    const PrimaryOutput primary = readPrimary(dpy);
    const auto sameId = std::find_if(primary.offered.begin(), primary.offered.end(),
                                     [&](const OutputMode &offered) { return offered.id == mode.id; });
    // Mode ids hold across connections, so the same id is looked for first. Otherwise the search
    // uses the size and the rounded rate; for example, 59.94 Hz asks for 60.
    const OutputMode *target = sameId != primary.offered.end()
        ? &*sameId
        : chooseMode(primary.offered, mode.width, mode.height, int(std::lround(mode.refreshHz)));
    if (!target)
        return false;
    // When the target is already shown, no request is sent.
    return primary.current.id == target->id || setMode(dpy, primary.output, *target);
}

void onConnectionLost(void (*hook)())
{
    g_connectionLostHook = hook;
    static bool installed = false;
    // Installed only once, so g_previousIOHandler never becomes onIOError itself, which would then
    // call itself without end.
    if (!installed) {
        installed = true;
        g_previousIOHandler = XSetIOErrorHandler(onIOError);
    }
}

} // namespace display::randr
