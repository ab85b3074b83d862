/*
 * Keeps one copy per X display and user by owning an X selection on a connection of its own,
 * opened with Xlib before any Qt application exists. claim interns the per-user atom and makes a
 * 1x1 window. Under a server grab it either takes the selection for that window or finds an owner,
 * which it sends a ClientMessage before closing. The kept object holds the connection: listen
 * watches its socket, and readEvents turns each matching message into frontRequested.
 */
#include "app/startup/SingleInstance.h"
#include <QSocketNotifier>
#include <X11/Xlib.h>
#include <string>
#include <unistd.h>

namespace {

Display *asDisplay(void *dpy)
{
    return static_cast<Display *>(dpy);
}

Atom selectionFor(Display *dpy)
{
    // The user id in the name gives two users on one display different selections.
    const std::string name = "_COURSEBOOK_RUNNING_U" + std::to_string(::getuid());
    return XInternAtom(dpy, name.c_str(), False);
}

void askToFront(Display *dpy, Window owner, Atom atom)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = owner;
    event.xclient.message_type = atom;
    event.xclient.format = 32;
    // With NoEventMask and no propagation the event goes to the client that created the owner
    // window; XSync makes the server handle it before the caller closes the connection.
    XSendEvent(dpy, owner, False, NoEventMask, &event);
    XSync(dpy, False);
}

} // namespace

SingleInstance::Claim SingleInstance::claim(const QByteArray &displayName, std::unique_ptr<SingleInstance> *held)
{
    // An empty name passes nullptr, so Xlib falls back to the DISPLAY variable.
    Display *dpy = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!dpy)
        return NoDisplay;
    const Atom atom = selectionFor(dpy);
    const Window window = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), -1, -1, 1, 1, 0, 0, 0);
    // Look and take under a grab, so that of two copies started together
    // exactly one becomes the running one.
    XGrabServer(dpy);
    const Window owner = XGetSelectionOwner(dpy, atom);
    if (owner == None)
        XSetSelectionOwner(dpy, atom, window, CurrentTime);
    XUngrabServer(dpy);
    XSync(dpy, False);
    if (owner != None) {
        askToFront(dpy, owner, atom);
        XCloseDisplay(dpy);
        return AnotherRuns;
    }
    held->reset(new SingleInstance(dpy, window, atom));
    return First;
}

SingleInstance::SingleInstance(void *dpy, unsigned long window, unsigned long atom)
    : m_dpy(dpy), m_window(window), m_atom(atom)
{
}

void SingleInstance::listen()
{
    auto *notifier = new QSocketNotifier(ConnectionNumber(asDisplay(m_dpy)), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::readEvents);
    // Requests that arrived before the notifier existed.
    readEvents();
}

SingleInstance::~SingleInstance()
{
    XCloseDisplay(asDisplay(m_dpy));
}

void SingleInstance::readEvents()
{
    Display *dpy = asDisplay(m_dpy);
    while (XPending(dpy)) {
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type == ClientMessage && event.xclient.window == m_window && event.xclient.message_type == m_atom)
            Q_EMIT frontRequested();
    }
}
