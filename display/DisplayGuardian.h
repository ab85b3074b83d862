#pragma once
// A small process beside the program that puts the display layout back when
// the program ends without having done so itself: SIGKILL, a crash, any
// signal, a stuck program ended from outside. It is told over a socket what
// to restore (arm) and when there is nothing to restore (disarm); the
// socket's end of file tells it that the program is gone. It then restores
// if armed and ends at once, so it never outlives the program.
#include <string>

namespace display::randr {
struct Layout;
}

namespace display::guardian {

// Starts the guardian. Call while the process has one thread only (before
// QApplication), since it forks. True when the guardian runs.
bool start();
bool running();
// From now on the guardian restores this layout on that display should the
// program end without disarming it.
bool arm(const std::string &displayName, const randr::Layout &layout);
// Nothing to restore (the program restored it, or the mode is kept on purpose).
bool disarm();

} // namespace display::guardian
