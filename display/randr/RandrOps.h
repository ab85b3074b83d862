#pragma once
// Thin calls into libXrandr (RandR 1.2), kept apart so that the X11 headers,
// whose macros clash with Qt's names, are included in one file only.
#include <string>
#include <vector>

struct _XDisplay;
typedef struct _XDisplay Display;

namespace display::randr {

struct OutputMode {
    unsigned long id = 0; // the server's mode id (valid on every connection)
    int width = 0;
    int height = 0;
    double refreshHz = 0;
};

// The primary output: the one marked primary, else the first connected one.
struct PrimaryOutput {
    unsigned long output = 0; // 0: the server has no connected output
    OutputMode current;       // id 0 when the output is switched off
    std::vector<OutputMode> offered;
    int x = 0; // its place in the X screen
    int y = 0;
    int screenWidth = 0; // size the primary output shows, rotation applied
    int screenHeight = 0;
    int rootWidth = 0; // size of the whole X screen (root window)
    int rootHeight = 0;
};

Display *openDisplay(const std::string &name); // nullptr when it cannot be reached
void closeDisplay(Display *dpy);
std::string displayName(Display *dpy);
bool hasRandr12(Display *dpy);
// The X server of a Wayland desktop: its outputs' modes belong to the
// compositor, and a mode asked of it is at best pretended for one window.
bool isXwayland(Display *dpy);
int screenDepth(Display *dpy);

PrimaryOutput readPrimary(Display *dpy);

// The offered mode of that size whose rate is nearest to refreshHz; with
// refreshHz 0 the first one the output lists. nullptr when none has that size.
const OutputMode *chooseMode(const std::vector<OutputMode> &offered, int width, int height, int refreshHz);

// Shows the mode on the output and sizes the screen (root window) to fit it.
bool setMode(Display *dpy, unsigned long output, const OutputMode &mode);

// Shows on the primary output the offered mode with that id, or where the id
// is gone the nearest one of its size; true at once when it is shown already.
bool showMode(Display *dpy, const OutputMode &mode);

// Runs hook once when an X connection of this process is lost, before Xlib
// ends the process; later calls just replace the hook.
void onConnectionLost(void (*hook)());

} // namespace display::randr
