#include "toolkit/browser/WebEngineEnvironment.h"

#include <QList>
#include <cstdio>
#include <unistd.h>

namespace tk {

namespace {
const char kFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
const QByteArray kNoSandbox = QByteArrayLiteral("--no-sandbox");
} // namespace

QByteArray WithSandboxOff(const QByteArray &existing)
{
    const QByteArray trimmed = existing.trimmed();
    if (trimmed.split(' ').contains(kNoSandbox))
        return existing;
    return trimmed.isEmpty() ? kNoSandbox : trimmed + ' ' + kNoSandbox;
}

void PrepareWebEngineEnvironment()
{
    if (geteuid() != 0)
        return;
    qputenv(kFlagsVariable, WithSandboxOff(qgetenv(kFlagsVariable)));

    static bool told = false;
    if (!told) {
        told = true;
        std::fputs("coursebook: running as root, the web engine sandbox is turned off\n", stderr);
    }
}

} // namespace tk
