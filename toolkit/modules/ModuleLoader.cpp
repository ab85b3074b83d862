#include "toolkit/modules/ModuleLoader.h"

#include <QLibrary>

namespace tk {

QFunctionPointer LoadModuleFunction(const QString &path, const char *symbol, QString *error)
{
    // Never unloaded: the QLibrary object may go, the library stays.
    QLibrary library(path);
    const QFunctionPointer function = library.load() ? library.resolve(symbol) : nullptr;
    if (!function)
        *error = library.errorString();
    return function;
}

} // namespace tk
