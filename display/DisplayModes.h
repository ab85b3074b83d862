#pragma once
// The process-wide display-mode service.
#include "display/DisplayModeService.h"
#include <memory>

namespace display {

namespace DisplayModes {
// XRandR on an X11 display with the RandR extension (Qt platform "xcb"),
// otherwise the service that switches nothing.
std::unique_ptr<DisplayModeService> create();
} // namespace DisplayModes

// The service every caller uses; created by DisplayModes::create() on first use.
DisplayModeService &displayModes();
// Replaces the process-wide service (tests install fakes). The previous one is
// destroyed, which undoes a temporary mode it still had in force.
void setDisplayModes(std::unique_ptr<DisplayModeService> service);

} // namespace display
