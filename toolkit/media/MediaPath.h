#pragma once
// Where the media device finds a file named by a course literal.
#include "toolkit/paths/Path.h"

#include <QString>

namespace tk {

// The file `literal` names ("Zadani\Tourism420x315.avi", or an absolute
// path), mapped as every course literal is (Path::Mapped): a relative literal
// lies under the current directory when the file is opened.
Path MediaFilePath(const QString &literal);

} // namespace tk
