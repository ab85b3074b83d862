#include "toolkit/browser/WebEngineEnvironment.h"

#include <QList>
#include <QLoggingCategory>
#include <cstdio>
#include <unistd.h>

namespace tk {

namespace {
const char kFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
const QByteArray kNoSandbox = QByteArrayLiteral("--no-sandbox");
} // namespace

namespace {
// `existing` with `flag` added, unless a flag of the same name is there.
QByteArray withFlag(const QByteArray &existing, const QByteArray &flag)
{
    const QByteArray trimmed = existing.trimmed();
    const QByteArray name = flag.left(flag.indexOf('=') + 1);
    for (const QByteArray &present : trimmed.split(' '))
        if (present == flag || (!name.isEmpty() && present.startsWith(name)))
            return existing;
    return trimmed.isEmpty() ? flag : trimmed + ' ' + flag;
}
} // namespace

QByteArray WithSandboxOff(const QByteArray &existing)
{
    return withFlag(existing, kNoSandbox);
}

void PrepareWebEngineEnvironment()
{
    // The engine ignores the default text encoding for local files and
    // guesses the code page of pages without a charset from its locale:
    // a Russian locale reads course pages copied from Windows media right.
    qputenv(kFlagsVariable, withFlag(qgetenv(kFlagsVariable), QByteArrayLiteral("--lang=ru")));
    // The engine describes its graphics set-up on standard error at every
    // start; standard error is kept for the program's own messages
    // (QT_LOGGING_RULES still turns it back on).
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // The pages' content reaches a screen reader only with this set before
    // the engine starts; the engine builds the tree only while assistive
    // technology is listening.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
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
