#pragma once
// A record, on the X screen's root window and per user, of a temporary mode
// in force: the layout to come back to and the layout put in its place. It
// is written when a temporary mode is applied and removed when it is undone
// or kept, so it outlives only a run whose end nobody could clean up after
// (the program and its guardian both gone). The next run then finds the
// user's layout, not the temporary one, as the one to keep.
#include <string>

struct _XDisplay;
typedef struct _XDisplay Display;

namespace display::randr {

struct Layout;

void writeRecord(Display *dpy, const Layout &user, const Layout &temporary);
void eraseRecord(Display *dpy);
// With a record left behind and the display still showing its temporary
// layout, puts the user's layout back where this server can show it
// (describesServer); the record is erased either way.
// True when the user's layout was put back.
bool recoverFromRecord(Display *dpy);

// Puts the layout back over a connection of its own and erases the record.
bool restoreOnFreshConnection(const std::string &displayName, const Layout &layout);

} // namespace display::randr
