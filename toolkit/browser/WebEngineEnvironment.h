#pragma once
// Process-wide settings the web engine reads once, when it starts.
#include <QByteArray>

namespace tk {

// Call before QApplication is constructed. Turns on the pages' accessibility
// (their content for screen readers). The web engine refuses to run its
// sandbox as root, so when the program runs as root the sandbox is turned off
// (--no-sandbox is appended to QTWEBENGINE_CHROMIUM_FLAGS, keeping the flags
// already there) and this is said once on standard error.
void PrepareWebEngineEnvironment();

// The engine flags `existing` with --no-sandbox added, unless already present.
QByteArray WithSandboxOff(const QByteArray &existing);

} // namespace tk
