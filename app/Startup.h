#pragma once
namespace tk { class TApplication; }

// Settings of the toolkit that every screen relies on: font names of the
// screens mapped to installed faces, and screens centred on the display size
// as the display-mode service reads it.
void PrepareToolkit();

// Creates the six screens once, in their fixed order; the first, the title
// screen, becomes the main window.
void CreateScreens(tk::TApplication &application);

// Starts the web engine in idle time after the title screen's first paint, so
// that the first course page opens quickly without delaying the title screen.
void WarmUpAfterFirstPaint();

// A desktop session that ends (log-off, shutdown) ends the program through the
// modules menu's close query, as a close request would.
void EndWithSession();

// One course book per X display and user: false when another copy runs (it
// has been asked to come to the front, and this one ends at once).
bool ClaimSingleInstance();
