#include "toolkit/media/MediaPath.h"

#include "toolkit/paths/CoursePath.h"

namespace tk {

QByteArray MediaFilePath(const QString &literal)
{
    // The device also takes absolute paths (the checker's probe, tests).
    const bool absolute = literal.startsWith(QLatin1Char('/'));
    return absolute ? MapCoursePath(NativePath(), literal) : MapRelativeLiteral(literal);
}

} // namespace tk
