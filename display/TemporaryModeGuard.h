#pragma once
// Undoes a display mode applied for the running program only when the
// program ends by its own hand: normal exit (atexit) or the loss of the X
// connection. Every other end (signals, SIGKILL, crashes, a stuck program) is
// the display guardian's (DisplayGuardian.h), which lives in a process of its
// own. One restore action is armed at a time.
#include <functional>

namespace display {

namespace TemporaryModeGuard {

void arm(const void *owner, std::function<void()> restore);
// Forgets the action of this owner.
void disarm(const void *owner);
bool armedBy(const void *owner);
// Runs the armed action, if any, once.
void restoreNow();

} // namespace TemporaryModeGuard

} // namespace display
