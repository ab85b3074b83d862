/*
 * Keeps one process-wide guard in a function-local static and routes each handler through it when
 * it is set; otherwise it prints the message of any std::exception to stderr.
 */
#include "toolkit/HandlerGuard.h"

#include <cstdio>
#include <exception>

namespace tk {

namespace {
HandlerGuard &installedGuard()
{
    static HandlerGuard guard;
    return guard;
}
} // namespace

void SetHandlerGuard(HandlerGuard guard)
{
    installedGuard() = std::move(guard);
}

void RunHandler(const std::function<void()> &handler)
{
    if (const HandlerGuard &guard = installedGuard()) {
        guard(handler);
        return;
    }
    // Only std::exception is caught here; other thrown types propagate.
    try {
        handler();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

} // namespace tk
