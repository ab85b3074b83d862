#pragma once
// Content files are named by Windows-style literals ("\Task\m2.htm",
// "picture\t1.jpg"). A literal keeps its text for messages and is mapped to
// the file system only when a file is opened: backslashes become slashes and
// a name that does not exist with its exact letter case is matched to the one
// entry of its folder that differs only in case.
#include "toolkit/process/CurrentDir.h"

#include <QString>
#include <QUrl>

namespace tk {

// Maps `literal` under `root` to a local path. `root` is used as it stands;
// the literal's folders and file name are matched regardless of letter case
// where the exact name does not exist.
QString MapContentPath(const QString &root, const QString &literal);

// A page path: the content root read at this moment, followed by the literal
// (which begins with a backslash), joined with nothing between them.
struct PagePath {
    QString root;
    QString literal;

    static PagePath Now(const QString &literal) { return {GetCurrentDir(), literal}; }
    QString Text() const { return root + literal; }
    QString LocalPath() const { return MapContentPath(root, literal); }
    QUrl Url() const { return QUrl::fromLocalFile(LocalPath()); }
};

// A relative content path, resolved against the current directory now.
inline QString ResolveRelative(const QString &literal) { return MapContentPath(GetCurrentDir(), literal); }

} // namespace tk
