/*
 * Opens a connection of its own to the X display and asks for screen-size and window-mapping
 * notices from the root window, so tests can wait for the screen to reach a size or for a window
 * of a given title to appear. Both waits share one loop that drains queued events, then sleeps on
 * the connection's socket until the deadline. Other methods read the selection owner that signals
 * a running course book and set or probe root-window properties. The display is held untyped and
 * cast back in each method; when no display opens, the constructor selects nothing.
 */
#include "RootWatch.h"
#include <QDeadlineTimer>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <poll.h>
#include <unistd.h>

namespace {

Display *asDisplay(void *dpy)
{
    return static_cast<Display *>(dpy);
}

Atom atom(Display *dpy, const QByteArray &name)
{
    return XInternAtom(dpy, name.constData(), False);
}

} // namespace

RootWatch::RootWatch() : m_dpy(XOpenDisplay(nullptr))
{
    Display *dpy = asDisplay(m_dpy);
    if (!dpy)
        return;
    int eventBase = 0, errorBase = 0;
    XRRQueryExtension(dpy, &eventBase, &errorBase);
    XRRSelectInput(dpy, DefaultRootWindow(dpy), RRScreenChangeNotifyMask);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    // Syncing makes the server apply the selections before the constructor returns, so notices
    // from then on are queued.
    XSync(dpy, False);
}

RootWatch::~RootWatch()
{
    if (m_dpy)
        XCloseDisplay(asDisplay(m_dpy));
}

// Reads events as they come until done(event) says so.
template <class Done> bool RootWatch::waitFor(int timeoutMs, Done done)
{
    Display *dpy = asDisplay(m_dpy);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // All queued events are handled before polling, since events Xlib has already read in
        // would not wake poll.
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (done(event))
                return true;
        }
        // The timeout is at least 1 ms, so a remaining time of 0, or -1 for an endless deadline,
        // neither spins nor blocks forever.
        pollfd ready = {ConnectionNumber(dpy), POLLIN, 0};
        ::poll(&ready, 1, int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return false;
}

bool RootWatch::waitForScreenSize(QSize size, int timeoutMs)
{
    Display *dpy = asDisplay(m_dpy);
    int eventBase = 0, errorBase = 0;
    // RandR event codes are offset by this connection's event base, so it is needed to recognise a
    // screen change.
    XRRQueryExtension(dpy, &eventBase, &errorBase);
    XWindowAttributes root;
    XGetWindowAttributes(dpy, DefaultRootWindow(dpy), &root);
    // When the root already has the size, no notice would come, so the answer is given at once.
    if (QSize(root.width, root.height) == size)
        return true;
    return waitFor(timeoutMs, [&](const XEvent &event) {
        if (event.type != eventBase + RRScreenChangeNotify)
            return false;
        const auto &change = reinterpret_cast<const XRRScreenChangeNotifyEvent &>(event);
        // A screen turned by 90 or 270 degrees reports its sides swapped: an event of 600 by 800
        // with a 90-degree turn matches 800 by 600.
        const bool turned = change.rotation & (RR_Rotate_90 | RR_Rotate_270);
        return (turned ? QSize(change.height, change.width) : QSize(change.width, change.height)) == size;
    });
}

bool RootWatch::waitForMappedWindow(const QByteArray &name, int timeoutMs)
{
    Display *dpy = asDisplay(m_dpy);
    return waitFor(timeoutMs, [&](const XEvent &event) {
        if (event.type != MapNotify)
            return false;
        char *title = nullptr;
        // A window without a name leaves title null and does not match; any fetched title is freed
        // with XFree.
        const bool named = XFetchName(dpy, event.xmap.window, &title) && title && name == title;
        if (title)
            XFree(title);
        return named;
    });
}

bool RootWatch::courseBookRuns()
{
    Display *dpy = asDisplay(m_dpy);
    // The selection name carries the user id, so uid 1000 looks for "_COURSEBOOK_RUNNING_U1000".
    return XGetSelectionOwner(dpy, atom(dpy, "_COURSEBOOK_RUNNING_U" + QByteArray::number(::getuid()))) != None;
}

void RootWatch::setRootProperty(const QByteArray &name, const QByteArray &type, int format, const QByteArray &bytes)
{
    Display *dpy = asDisplay(m_dpy);
    // The item count is the byte count divided by the item size in bytes: 8 bytes at format 32
    // give 2 items.
    XChangeProperty(dpy, DefaultRootWindow(dpy), atom(dpy, name), atom(dpy, type), format, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size() / (format / 8));
    XSync(dpy, False);
}

bool RootWatch::hasRootProperty(const QByteArray &name)
{
    Display *dpy = asDisplay(m_dpy);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    // Zero length is asked for; only the returned type matters, which stays None when the property
    // is absent.
    XGetWindowProperty(dpy, DefaultRootWindow(dpy), atom(dpy, name), 0, 0, False, AnyPropertyType, &type, &format,
                       &items, &after, &data);
    if (data)
        XFree(data);
    return type != None;
}
