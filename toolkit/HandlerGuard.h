#pragma once
// Every event handler of a screen or control runs through RunHandler, so that
// a failure inside one is reported and the program goes on: by the guard the
// application object installs (its standard error box), else as one line on
// standard error.
#include <functional>

namespace tk {

void RunHandler(const std::function<void()> &handler);

// Runs every handler from now on through `guard`; an empty one restores the
// line on standard error.
using HandlerGuard = std::function<void(const std::function<void()> &handler)>;
void SetHandlerGuard(HandlerGuard guard);

} // namespace tk
