#pragma once
// Collects X protocol errors of a group of requests instead of letting Xlib's
// default handler end the process. Include only where the X11 headers are.
#include <X11/Xlib.h>

namespace display::randr {

inline int g_trappedErrors = 0;
inline int countTrappedError(Display *, XErrorEvent *)
{
    ++g_trappedErrors;
    return 0;
}

class ErrorTrap {
public:
    explicit ErrorTrap(Display *dpy) : m_dpy(dpy)
    {
        XSync(m_dpy, False);
        g_trappedErrors = 0;
        m_previous = XSetErrorHandler(countTrappedError);
    }
    ~ErrorTrap() { release(); }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;
    // True when none of the requests since the trap was set failed.
    bool clean()
    {
        release();
        return g_trappedErrors == 0;
    }

private:
    void release()
    {
        if (!m_released) {
            XSync(m_dpy, False);
            XSetErrorHandler(m_previous);
            m_released = true;
        }
    }
    Display *m_dpy;
    XErrorHandler m_previous = nullptr;
    bool m_released = false;
};

} // namespace display::randr
