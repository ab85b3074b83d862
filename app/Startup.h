#pragma once
namespace tk { class TApplication; }

// Settings of the toolkit that every screen relies on: font names of the
// screens mapped to installed faces, and screens centred on the display size
// as the display-mode service reads it.
void PrepareToolkit();

// Creates the six screens once, in their fixed order; the first, the title
// screen, becomes the main window.
void CreateScreens(tk::TApplication &application);
