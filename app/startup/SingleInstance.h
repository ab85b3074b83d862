#pragma once
// One course book per X display and user. The running copy owns an X
// selection named after the user; the server drops it when that copy's
// connection goes, however the copy ends, so no stale lock can stay behind.
// A second copy asks the running one to come to the front and ends: it never
// sees, and so never records, the running copy's temporary display mode.
#include <QByteArray>
#include <QObject>
#include <memory>

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum Claim { First, AnotherRuns, NoDisplay };

    // Claims the display for this copy. It needs no Qt application, so that
    // a second copy ends before it makes one. With First, *held holds the
    // claim; with AnotherRuns the running copy has been asked to come to the
    // front. NoDisplay: no X display to claim (the caller goes on alone).
    static Claim claim(const QByteArray &displayName, std::unique_ptr<SingleInstance> *held);

    ~SingleInstance() override;

    // From now on (the Qt application exists) frontRequested is emitted for
    // every second copy, those already started included.
    void listen();

    // The claim's own X connection (an Xlib Display), for other look-ups at
    // start that would otherwise open one more.
    void *connection() const { return m_dpy; }

Q_SIGNALS:
    // A second copy was started: bring the program to the front.
    void frontRequested();

private:
    SingleInstance(void *dpy, unsigned long window, unsigned long atom);
    void readEvents();

    void *m_dpy;
    unsigned long m_window;
    unsigned long m_atom;
};
