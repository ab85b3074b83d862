#pragma once
// Display changes of the title screen: the start-up switch to 800x600 for the
// running program only, and the return to the kept mode.
#include "display/CoolDesktop.h"

// Tests 800x600 at 16 bits per pixel (rate left to the system) and only when
// offered applies it for the running program; true only if both succeeded.
bool SwitchTo800x600();
// Returns the display to the kept mode: 0 on success, non-zero otherwise.
int RestoreDisplayMode();
