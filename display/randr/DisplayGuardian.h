#pragma once
// A small process beside the program that puts the display layout back when
// the program ends without having done so itself: SIGKILL, a crash, any
// signal, a stuck program ended from outside. It is told over a socket what
// to restore (arm) and when there is nothing to restore (disarm); the
// socket's end of file tells it that the program is gone. It then restores
// if armed, removes the program's private runtime folder and ends at once,
// so it never outlives the program.
#include <string>

namespace display::randr {
struct Layout;
}

namespace display::guardian {

// The guardian's program file, installed beside the program's run-time modules.
constexpr const char *HelperFileName = "coursebook-display-guard";

// Starts the guardian from its program file (empty: none found). True when
// the guardian runs. A private runtime folder of the program (see
// toolkit/runtimedir/RuntimeDir.h) is handed to it, to be removed after the
// program however it ends.
bool start(const std::string &helperPath, const std::string &runtimeFolder = {});
// The guardian program's main: it becomes the guardian, with its end of the
// socket as file 3, and returns once the program has ended and its layout
// is back.
void serve();
bool running();
// From now on the guardian restores this layout on that display should the
// program end without disarming it. Returns once the guardian has said it
// holds the layout: call it before the display changes. False when no
// guardian holds it (none runs, or one that did not answer has been ended).
bool arm(const std::string &displayName, const randr::Layout &layout);
// Nothing to restore (the program restored it, or the mode is kept on purpose).
bool disarm();

} // namespace display::guardian
