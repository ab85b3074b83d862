#pragma once
// Where the media device finds a file named by a course literal.
#include <QByteArray>
#include <QString>

namespace tk {

// The file system path, as bytes, of `literal` ("Zadani\Tourism420x315.avi",
// or an absolute path): backslashes are folder separators, a relative
// literal lies under the current directory (read as bytes, so a folder whose
// name is no valid text still works), and a name that does not exist with
// its letter case is the one entry of its folder that matches regardless of
// case.
QByteArray MediaFilePath(const QString &literal);

} // namespace tk
