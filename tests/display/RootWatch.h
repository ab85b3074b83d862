#pragma once
// The X screen as the display-mode tests watch it, over a connection of
// their own: the moments a program changes it, and the root window's
// properties a program leaves there. Kept apart from the tests so that the
// X11 headers, whose macros clash with Qt's names, stay out of them.
#include <QByteArray>
#include <QSize>

class RootWatch {
public:
    RootWatch();
    ~RootWatch();
    RootWatch(const RootWatch &) = delete;
    RootWatch &operator=(const RootWatch &) = delete;

    bool connected() const { return m_dpy != nullptr; }
    // Returns as soon as the server reports the screen at this size (in the
    // middle of a change of mode, before the program has gone on), or a
    // window of this name mapped; false after timeoutMs.
    bool waitForScreenSize(QSize size, int timeoutMs);
    bool waitForMappedWindow(const QByteArray &name, int timeoutMs);
    // A course book of this user holds its claim on the display.
    bool courseBookRuns();
    // The root window's property of that name: its bytes, of that type and
    // format (8 or 32 bits).
    void setRootProperty(const QByteArray &name, const QByteArray &type, int format, const QByteArray &bytes);
    bool hasRootProperty(const QByteArray &name);

private:
    template <class Done> bool waitFor(int timeoutMs, Done done);
    void *m_dpy = nullptr;
};
