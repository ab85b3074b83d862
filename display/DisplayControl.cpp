/*
 * Both title-screen display changes go through the process-wide display-mode service.
 */
#include "display/DisplayControl.h"
#include "display/DisplayModes.h"

bool SwitchTo800x600()
{
    const display::DisplayMode mode{800, 600, 16, 0};
    display::DisplayModeService &service = display::displayModes();
    // A refused test skips the apply.
    return service.testMode(mode) && service.applyTemporary(mode);
}

int RestoreDisplayMode()
{
    return display::displayModes().restoreKept() ? 0 : 1;
}
