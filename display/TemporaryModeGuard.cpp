/*
 * Keeps one process-wide restore action and its owner. A new arm replaces both, and disarm clears
 * them only for the matching owner. restoreNow empties the slot before running the action, so each
 * armed action runs at most once.
 */
#include "display/TemporaryModeGuard.h"
#include <cstdlib>

namespace display {

namespace {

struct GuardState {
    const void *owner = nullptr;
    std::function<void()> restore;
    bool atexitRegistered = false;
};

// Never destroyed: the restore may run from atexit after static destructors.
GuardState &state()
{
    static GuardState *guard = new GuardState;
    return *guard;
}

} // namespace

void TemporaryModeGuard::arm(const void *owner, std::function<void()> restore)
{
    GuardState &guard = state();
    guard.owner = owner;
    guard.restore = std::move(restore);
    if (!guard.atexitRegistered) {
        guard.atexitRegistered = true;
        // Registered once per process, so the atexit list does not grow with each arm.
        std::atexit([] { TemporaryModeGuard::restoreNow(); });
    }
}

void TemporaryModeGuard::disarm(const void *owner)
{
    GuardState &guard = state();
    if (guard.owner != owner)
        return;
    guard.owner = nullptr;
    guard.restore = nullptr;
}

bool TemporaryModeGuard::armedBy(const void *owner)
{
    return state().owner == owner && state().restore;
}

void TemporaryModeGuard::restoreNow()
{
    GuardState &guard = state();
    // Emptied before the call, so a nested restoreNow finds nothing to run.
    std::function<void()> restore = std::move(guard.restore);
    guard.restore = nullptr;
    guard.owner = nullptr;
    if (restore)
        restore();
}

} // namespace display
