#pragma once
// Undoes a display mode applied for the running program only, whichever way
// the program ends: normal exit (atexit), SIGTERM, SIGINT, SIGHUP, SIGPIPE, or
// the loss of the X connection. One restore action is armed at a time.
#include <functional>

namespace display {

namespace TemporaryModeGuard {

// Arms the restore action. The signals are caught from here on (unless they
// are ignored), through a self-pipe watched by the Qt event loop, so the
// restore runs outside the signal handler; after it the signal is raised
// again with its default action, so the exit status tells the truth.
void arm(const void *owner, std::function<void()> restore);
// Forgets the action of this owner and gives the signals back their former handling.
void disarm(const void *owner);
bool armedBy(const void *owner);
// Runs the armed action, if any, once.
void restoreNow();

} // namespace TemporaryModeGuard

} // namespace display
