/*
 * Reads, applies, checks and serialises whole-screen RandR layouts. readLayout takes the root
 * window's size, a physical size from ScreenMillimetres, the primary output and one CrtcSetting
 * per server CRTC. applyLayout compares the wanted layout with one read under a server grab,
 * changes only the CRTCs that differ and collects X errors through ErrorTrap. describesServer
 * checks layouts from elsewhere, such as those from fromText, against the server's own resources
 * before they are applied.
 */
#include "display/randr/RandrLayout.h"
#include "display/randr/RandrErrorTrap.h"
#include "display/randr/ScreenMillimetres.h"
#include <X11/extensions/Xrandr.h>
#include <algorithm>
#include <cmath>
#include <sstream>

namespace display::randr {

bool CrtcSetting::operator==(const CrtcSetting &other) const
{
    // Two switched-off CRTCs are equal whatever their other fields hold, because those fields mean
    // nothing without a mode.
    if (mode == 0 && other.mode == 0)
        return crtc == other.crtc;
    return crtc == other.crtc && mode == other.mode && x == other.x && y == other.y && rotation == other.rotation
        && outputs == other.outputs;
}

namespace {

CrtcSetting readCrtc(Display *dpy, XRRScreenResources *res, RRCrtc id)
{
    CrtcSetting setting;
    setting.crtc = id;
    if (XRRCrtcInfo *info = XRRGetCrtcInfo(dpy, res, id)) {
        // A CRTC with no mode, or whose info cannot be read, keeps the defaults: mode 0, at 0,0,
        // rotation 1, no outputs.
        if (info->mode) {
            setting.mode = info->mode;
            setting.x = info->x;
            setting.y = info->y;
            setting.rotation = info->rotation;
            setting.outputs.assign(info->outputs, info->outputs + info->noutput);
        }
        XRRFreeCrtcInfo(info);
    }
    return setting;
}

const CrtcSetting *findCrtc(const Layout &layout, unsigned long crtc)
{
    for (const CrtcSetting &setting : layout.crtcs)
        if (setting.crtc == crtc)
            return &setting;
    return nullptr;
}

} // namespace

Layout readLayout(Display *dpy)
{
    Layout layout;
    const int screen = DefaultScreen(dpy);
    const Window root = RootWindow(dpy, screen);
    // Xlib's figures of the screen are those of the connection's start
    // unless it reads RandR's events; the root window's size is the server's.
    Window rootReturn;
    int x, y;
    unsigned width = 0, height = 0, border, depth;
    XGetGeometry(dpy, root, &rootReturn, &x, &y, &width, &height, &border, &depth);
    layout.width = int(width);
    layout.height = int(height);
    const Millimetres mm = ScreenMillimetres(dpy, layout.width, layout.height);
    layout.widthMM = mm.width;
    layout.heightMM = mm.height;
    layout.primary = XRRGetOutputPrimary(dpy, root);
    if (XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, root)) {
        for (int i = 0; i < res->ncrtc; ++i)
            layout.crtcs.push_back(readCrtc(dpy, res, res->crtcs[i]));
        XRRFreeScreenResources(res);
    }
    return layout;
}

bool applyLayout(Display *dpy, const Layout &layout)
{
    // An invalid layout, such as one of size 0, sends nothing to the server.
    if (!layout.valid())
        return false;
    const Window root = DefaultRootWindow(dpy);
    // The trap is set before the grab. Its sync flushes earlier requests, so their errors are not
    // counted here.
    ErrorTrap trap(dpy);
    // Read and change under one grab: the layout cannot change in between,
    // not even by the last requests of a program that has just ended.
    XGrabServer(dpy);
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, root);
    if (!res) {
        XUngrabServer(dpy);
        return false;
    }
    const Layout now = readLayout(dpy);
    bool ok = true;
    // Every CRTC that is to change goes dark first, so that the screen may
    // take any size in between.
    for (const CrtcSetting &current : now.crtcs) {
        const CrtcSetting *wanted = findCrtc(layout, current.crtc);
        // A switched-on CRTC is switched off when the layout wants it different or does not list
        // it at all. A failure sticks in ok, and every CRTC is still tried.
        if (current.mode && (!wanted || !(*wanted == current)))
            ok = XRRSetCrtcConfig(dpy, res, current.crtc, CurrentTime, 0, 0, 0, RR_Rotate_0, nullptr, 0)
                    == RRSetConfigSuccess
                && ok;
    }
    if (now.width != layout.width || now.height != layout.height)
        XRRSetScreenSize(dpy, root, layout.width, layout.height, layout.widthMM, layout.heightMM);
    for (const CrtcSetting &wanted : layout.crtcs) {
        const CrtcSetting *current = findCrtc(now, wanted.crtc);
        // A CRTC that is wanted off needs nothing more: if it was on, it differed and went dark in
        // the loop above.
        if (!wanted.mode || (current && *current == wanted))
            continue;
        // Copied into the RROutput type that XRRSetCrtcConfig takes.
        std::vector<RROutput> outputs(wanted.outputs.begin(), wanted.outputs.end());
        ok = XRRSetCrtcConfig(dpy, res, wanted.crtc, CurrentTime, wanted.x, wanted.y, wanted.mode,
                              Rotation(wanted.rotation), outputs.data(), int(outputs.size()))
                == RRSetConfigSuccess
            && ok;
    }
    // A layout with primary 0 leaves the server's primary as it is.
    if (layout.primary && now.primary != layout.primary)
        XRRSetOutputPrimary(dpy, root, layout.primary);
    XUngrabServer(dpy);
    // clean() syncs after the ungrab, so errors from every request above are counted, including
    // XRRSetScreenSize. It runs even when ok is already false.
    ok = trap.clean() && ok;
    XRRFreeScreenResources(res);
    return ok;
}

bool describesServer(Display *dpy, const Layout &layout)
{
    const Window root = DefaultRootWindow(dpy);
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    if (!XRRGetScreenSizeRange(dpy, root, &minWidth, &minHeight, &maxWidth, &maxHeight) || layout.width < minWidth
        || layout.height < minHeight || layout.width > maxWidth || layout.height > maxHeight)
        return false;
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, root);
    if (!res)
        return false;
    const auto hasOutput = [res](unsigned long output) {
        return std::find(res->outputs, res->outputs + res->noutput, output) != res->outputs + res->noutput;
    };
    const auto findMode = [res](unsigned long id) -> const XRRModeInfo * {
        for (int i = 0; i < res->nmode; ++i)
            if (res->modes[i].id == id)
                return &res->modes[i];
        return nullptr;
    };
    // Primary 0 asks for no primary and is accepted.
    bool fits = layout.primary == 0 || hasOutput(layout.primary);
    bool bigEnough = false;
    std::vector<unsigned long> seen;
    for (const CrtcSetting &setting : layout.crtcs) {
        if (!fits)
            break;
        // Every CRTC the server has, each once.
        fits = std::find(res->crtcs, res->crtcs + res->ncrtc, setting.crtc) != res->crtcs + res->ncrtc
            && std::find(seen.begin(), seen.end(), setting.crtc) == seen.end();
        // Recorded even when the check fails; the loop then stops at its next turn.
        seen.push_back(setting.crtc);
        if (!fits || !setting.mode)
            continue;
        // A mode the server has, shown in a rotation this CRTC offers, on
        // outputs that this CRTC can drive and that offer the mode.
        const XRRModeInfo *mode = findMode(setting.mode);
        // CRTC info is fetched only for a mode the server knows; a null crtc makes fits false.
        XRRCrtcInfo *crtc = mode ? XRRGetCrtcInfo(dpy, res, setting.crtc) : nullptr;
        const unsigned rotations = RR_Rotate_0 | RR_Rotate_90 | RR_Rotate_180 | RR_Rotate_270;
        const unsigned rotation = setting.rotation & rotations;
        // Exactly one of the four rotation bits must be set, and every set bit, reflections
        // included, must be offered by the CRTC. For example, rotation 3 gives 3 & 2 = 2, not 0,
        // and is refused.
        fits = crtc && !setting.outputs.empty() && (rotation & (rotation - 1)) == 0 && rotation != 0
            && (setting.rotation & ~unsigned(crtc->rotations)) == 0;
        if (crtc)
            XRRFreeCrtcInfo(crtc);
        for (unsigned long output : setting.outputs) {
            // Once fits is false no more output info is fetched, so one bad output keeps it false.
            XRROutputInfo *info = fits && hasOutput(output) ? XRRGetOutputInfo(dpy, res, output) : nullptr;
            fits = info && std::find(info->crtcs, info->crtcs + info->ncrtc, setting.crtc) != info->crtcs + info->ncrtc
                && std::find(info->modes, info->modes + info->nmode, setting.mode) != info->modes + info->nmode;
            if (info)
                XRRFreeOutputInfo(info);
        }
        if (!fits)
            continue;
        // Within the screen, and some output at least 640 x 480.
        const bool turned = rotation & (RR_Rotate_90 | RR_Rotate_270);
        // A sideways picture swaps the mode's sides: 1920 x 1080 at 90 degrees covers 1080 x 1920.
        const int width = int(turned ? mode->height : mode->width);
        const int height = int(turned ? mode->width : mode->height);
        fits = setting.x >= 0 && setting.y >= 0 && setting.x + width <= layout.width
            && setting.y + height <= layout.height;
        // For example, 800 x 600 counts and 640 x 400 does not. A layout with no switched-on CRTC
        // is refused.
        bigEnough = bigEnough || (std::max(width, height) >= 640 && std::min(width, height) >= 480);
    }
    XRRFreeScreenResources(res);
    return fits && bigEnough;
}

// "W H WMM HMM PRIMARY N" then per CRTC "CRTC MODE X Y ROTATION K OUTPUT..."
std::string toText(const Layout &layout)
{
    std::ostringstream out;
    out << layout.width << ' ' << layout.height << ' ' << layout.widthMM << ' ' << layout.heightMM << ' '
        << layout.primary << ' ' << layout.crtcs.size();
    // For example, a 1920 x 1080 screen of 508 x 286 mm with primary 66 and one CRTC 63 in mode 70
    // at 0,0, rotation 1, driving output 66, gives "1920 1080 508 286 66 1 63 70 0 0 1 1 66".
    for (const CrtcSetting &c : layout.crtcs) {
        out << ' ' << c.crtc << ' ' << c.mode << ' ' << c.x << ' ' << c.y << ' ' << c.rotation << ' '
            << c.outputs.size();
        for (unsigned long output : c.outputs)
            out << ' ' << output;
    }
    return out.str();
}

bool fromText(const std::string &text, Layout *layout)
{
    std::istringstream in(text);
    Layout parsed;
    size_t count = 0;
    if (!(in >> parsed.width >> parsed.height >> parsed.widthMM >> parsed.heightMM >> parsed.primary >> count))
        return false;
    // At most 64 CRTCs are read; a count of 65 stops the loop at 64 and then fails the size check
    // below.
    for (size_t i = 0; i < count && i < 64; ++i) {
        CrtcSetting c;
        size_t outputs = 0;
        // More than 64 outputs is refused before the resize.
        if (!(in >> c.crtc >> c.mode >> c.x >> c.y >> c.rotation >> outputs) || outputs > 64)
            return false;
        c.outputs.resize(outputs);
        for (unsigned long &output : c.outputs)
            if (!(in >> output))
                return false;
        parsed.crtcs.push_back(std::move(c));
    }
    // A count over 64 or a non-positive size fails here; on any failure *layout is left untouched.
    if (parsed.crtcs.size() != count || !parsed.valid())
        return false;
    *layout = std::move(parsed);
    return true;
}

} // namespace display::randr
