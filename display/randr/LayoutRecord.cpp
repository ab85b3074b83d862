/*
 * Keeps the record as an 8-bit STRING property on the default root window, one per user id,
 * holding toText of the user's layout, a tab, then toText of the temporary one. Writing and
 * erasing are flushed at once, so the server holds the change even if the process dies next.
 * recoverFromRecord reads the property, erases it, and only then checks it before applying
 * anything. restoreOnFreshConnection opens and closes a connection of its own.
 */
#include "display/randr/LayoutRecord.h"
#include "display/randr/RandrLayout.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

namespace display::randr {

namespace {

Atom recordAtom(Display *dpy)
{
    // Each user id gets its own property; for example uid 1000 reads and writes
    // _COURSEBOOK_LAYOUT_U1000.
    const std::string name = "_COURSEBOOK_LAYOUT_U" + std::to_string(::getuid());
    return XInternAtom(dpy, name.c_str(), False);
}

bool sameLayout(const Layout &a, const Layout &b)
{
    // Screen size and CRTCs are compared in order; physical size and primary output are not
    // compared.
    if (a.width != b.width || a.height != b.height || a.crtcs.size() != b.crtcs.size())
        return false;
    for (size_t i = 0; i < a.crtcs.size(); ++i)
        if (!(a.crtcs[i] == b.crtcs[i]))
            return false;
    return true;
}

} // namespace

void writeRecord(Display *dpy, const Layout &user, const Layout &temporary)
{
    const std::string text = toText(user) + '\t' + toText(temporary);
    XChangeProperty(dpy, DefaultRootWindow(dpy), recordAtom(dpy), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(text.data()), int(text.size()));
    XFlush(dpy);
}

void eraseRecord(Display *dpy)
{
    XDeleteProperty(dpy, DefaultRootWindow(dpy), recordAtom(dpy));
    XFlush(dpy);
}

bool recoverFromRecord(Display *dpy)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    // The length is in 32-bit units, so up to 256 KiB is read; with no such property the type
    // comes back as None.
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), recordAtom(dpy), 0, 65536, False, AnyPropertyType, &type,
                           &format, &items, &after, &data)
            != Success
        || type == None) {
        if (data)
            XFree(data);
        return false;
    }
    const std::string text = type == XA_STRING && format == 8 && data
        ? std::string(reinterpret_cast<const char *>(data), items)
        : std::string();
    if (data)
        XFree(data);
    // Erased before any check, so a record that fails one is not tried again on a later run.
    eraseRecord(dpy);
    // Any X client may write the record: only a layout this server can show,
    // with a usable output, is put back.
    const size_t tab = text.find('\t');
    Layout user, temporary;
    if (tab == std::string::npos || !fromText(text.substr(0, tab), &user) || !fromText(text.substr(tab + 1), &temporary)
        || !describesServer(dpy, user))
        return false;
    // A layout the user has set since is theirs: leave it.
    if (!sameLayout(readLayout(dpy), temporary))
        return false;
    return applyLayout(dpy, user);
}

bool restoreOnFreshConnection(const std::string &displayName, const Layout &layout)
{
    Display *dpy = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!dpy)
        return false;
    const bool ok = applyLayout(dpy, layout);
    if (ok)
        eraseRecord(dpy);
    XCloseDisplay(dpy);
    return ok;
}

} // namespace display::randr
