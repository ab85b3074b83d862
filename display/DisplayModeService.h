#pragma once
// The display-mode service: the few operations on the display's mode that the
// course book needs. Each reports success or failure; none throws.
#include <QPoint>
#include <QSize>

namespace display {

struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0; // 0 = any colour depth
    int refreshHz = 0;    // 0 = let the system choose the rate
};

class DisplayModeService {
public:
    virtual ~DisplayModeService() = default;

    // True when the display offers the mode; nothing changes.
    virtual bool testMode(const DisplayMode &mode) = 0;
    // Applies the mode for the running program only: it is undone when the
    // program ends, however it ends.
    virtual bool applyTemporary(const DisplayMode &mode) = 0;
    // Applies the mode and keeps it as the mode of the system settings; it
    // stays after the program ends.
    virtual bool applyAndKeep(const DisplayMode &mode) = 0;
    // Returns the display to the kept mode.
    virtual bool restoreKept() = 0;
    // Size of the primary screen in pixels, as it is now.
    virtual QSize currentSize() = 0;
    // Where the primary screen's top-left corner lies in the whole desktop
    // of several outputs; the (0, 0) of every screen placement.
    virtual QPoint primaryOrigin() { return {}; }
    // Colour depth of the screen in bits per pixel.
    virtual int currentDepth() = 0;
};

} // namespace display
