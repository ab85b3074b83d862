#include "toolkit/media/MediaPath.h"

namespace tk {

Path MediaFilePath(const QString &literal)
{
    // The device also takes absolute paths (the checker's probe, tests).
    const bool absolute = literal.startsWith(QLatin1Char('/'));
    return (absolute ? Path("/") : Path()).Mapped(literal);
}

} // namespace tk
