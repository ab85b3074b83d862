#pragma once
// The display-mode service where modes cannot be switched (Wayland, an X
// server without RandR): every test fails and nothing changes.
#include "display/DisplayModeService.h"

namespace display {

class NullDisplayModes : public DisplayModeService {
public:
    bool testMode(const DisplayMode &) override { return false; }
    bool applyTemporary(const DisplayMode &) override { return false; }
    bool applyAndKeep(const DisplayMode &) override { return false; }
    bool restoreKept() override { return false; }
    // Read from Qt's primary screen; empty and 0 without one.
    QSize currentSize() override;
    QPoint primaryOrigin() override;
    int currentDepth() override;
};

} // namespace display
