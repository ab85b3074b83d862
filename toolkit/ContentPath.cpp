/*
 * Converts the root to native form, maps the literal under it, and converts back.
 */
#include "toolkit/ContentPath.h"

namespace tk {

QString MapContentPath(const QString &root, const QString &literal)
{
    return NativeToText(MapCoursePath(TextToNative(root), literal));
}

} // namespace tk
