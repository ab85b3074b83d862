#pragma once
// The physical size X gives a screen of a new pixel size: the screen keeps
// its dots per inch (96 where the server does not say).
#include <X11/Xlib.h>
#include <cmath>

namespace display::randr {

struct Millimetres {
    int width, height;
};

inline Millimetres ScreenMillimetres(Display *dpy, int width, int height)
{
    const int screen = DefaultScreen(dpy);
    const double perPixelX = DisplayWidth(dpy, screen) > 0 && DisplayWidthMM(dpy, screen) > 0
        ? double(DisplayWidthMM(dpy, screen)) / DisplayWidth(dpy, screen)
        : 25.4 / 96;
    const double perPixelY = DisplayHeight(dpy, screen) > 0 && DisplayHeightMM(dpy, screen) > 0
        ? double(DisplayHeightMM(dpy, screen)) / DisplayHeight(dpy, screen)
        : 25.4 / 96;
    return {int(std::lround(width * perPixelX)), int(std::lround(height * perPixelY))};
}

} // namespace display::randr
