#pragma once
#include "app/startup/SingleInstance.h"

#include <QByteArray>
#include <optional>
#include <utility>
#include <vector>

namespace tk {
class TApplication;
}

// Environment variables as the user had them (variable, value or none).
using SavedEnvironment = std::vector<std::pair<const char *, std::optional<QByteArray>>>;

// Settings Qt reads while QApplication is constructed: call before it, and
// give the user's values back right after it, so that programs started from
// the course get them. The screens are drawn in device pixels with fonts at
// fixed pixel sizes, so Qt must not scale them by the desktop's settings
// (Xft.dpi, QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS).
SavedEnvironment PrepareQtEnvironment();
void RestoreEnvironment(const SavedEnvironment &saved);

// The window system, chosen before QApplication is made (the user's value is
// added to `user`, to be given back). Only X11 lets a borderless screen sit
// at (0, 0) and the display modes be read and asked for, so wherever there is
// an X display (on a Wayland desktop, Xwayland's) the course book is an X11
// program, also when QT_QPA_PLATFORM asks for Wayland: then it says so in one
// line on standard error. Any other platform the user names stays. False,
// after a line on standard error, when Wayland is asked for and there is no X
// display: the program then ends instead of failing inside Qt.
bool ChooseX11Platform(SavedEnvironment &user);

// Settings of the toolkit that every screen relies on: font names of the
// screens mapped to installed faces, Qt's own words in Russian, screens
// centred on the display size as the display-mode service reads it, and a
// web engine that cannot be loaded told in the standard error box.
void PrepareToolkit();

// Creates the six screens once, in their fixed order; the first, the title
// screen, becomes the main window. The title screen and the modules menu are
// made at once, so that a failure of their creation handlers is shown before
// the title screen is on view; the other four are made right after the title
// screen first paints, or before that when a reference to one is read.
void CreateScreens(tk::TApplication &application);

// Starts the web engine in idle time after the title screen's first paint, so
// that the first course page opens quickly without delaying the title screen.
void WarmUpAfterFirstPaint();

// A desktop session that ends (log-off, shutdown) ends the program through the
// modules menu's close query, as a close request would.
void EndWithSession();

// One course book per X display and user. Called first, before the Qt
// application is made. AnotherRuns: another copy runs and has been asked to
// come to the front; this one ends at once, having made nothing.
SingleInstance::Claim ClaimSingleInstance();
// Once the Qt application exists: puts back an earlier run's leftover
// display mode, and from now on brings the screens on view to the front
// when a second copy asks.
void ServeSingleInstance();
