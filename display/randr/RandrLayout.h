#pragma once
// The whole RandR layout of an X screen: the screen's size and every CRTC's
// mode, position, rotation and outputs, and the primary output. Read before
// the first temporary mode, it is what the end of the program puts back.
#include <string>
#include <vector>

struct _XDisplay;
typedef struct _XDisplay Display;

namespace display::randr {

struct CrtcSetting {
    unsigned long crtc = 0;
    unsigned long mode = 0; // 0: switched off
    int x = 0;
    int y = 0;
    unsigned rotation = 1; // RR_Rotate_0
    std::vector<unsigned long> outputs;

    bool operator==(const CrtcSetting &other) const;
};

struct Layout {
    int width = 0;
    int height = 0;
    int widthMM = 0;
    int heightMM = 0;
    unsigned long primary = 0;
    std::vector<CrtcSetting> crtcs;

    bool valid() const { return width > 0 && height > 0; }
};

Layout readLayout(Display *dpy);
// Puts the layout back: CRTCs that differ are switched off, the screen takes
// its size, then they are set as recorded. True when every request succeeded.
bool applyLayout(Display *dpy, const Layout &layout);

// True when the layout can be put on this server as it is: its CRTCs,
// outputs and modes exist and go together, each picture lies within the
// screen's size, which the server allows, and at least one output shows
// 640 x 480 or more. A layout read from anywhere but this server is
// checked with this before it is applied.
bool describesServer(Display *dpy, const Layout &layout);

// One line of text without tabs or newlines, and back.
std::string toText(const Layout &layout);
bool fromText(const std::string &text, Layout *layout);

} // namespace display::randr
