#pragma once
// Content files are named by Windows-style literals ("\Task\m2.htm",
// "picture\t1.jpg"). A literal keeps its text for messages and is mapped to
// the file system only when a file is opened (toolkit/paths/CoursePath.h:
// backslashes become slashes, a name missing with its exact letter case is
// matched to the one entry of its folder that differs only in case). The
// content root is carried as the file system's bytes.
#include "toolkit/paths/CoursePath.h"

#include <QString>
#include <QUrl>

namespace tk {

// Maps `literal` under `root`, both as text. For roots that are valid text;
// a root of any bytes goes through MapCoursePath.
inline QString MapContentPath(const QString &root, const QString &literal)
{
    return NativeToText(MapCoursePath(TextToNative(root), literal));
}

// A page path: the content root read at this moment, followed by the literal
// (which begins with a backslash), joined with nothing between them.
struct PagePath {
    NativePath root;
    QString literal;

    static PagePath Now(const QString &literal) { return {CurrentDirNative(), literal}; }
    QString Text() const { return NativeToText(root) + literal; }
    NativePath LocalPath() const { return MapCoursePath(root, literal); }
    QUrl Url() const { return NativeFileUrl(LocalPath()); }
};

// A relative content path, resolved against the current directory now.
inline QString ResolveRelative(const QString &literal)
{
    return NativeToText(MapRelativeLiteral(literal));
}

} // namespace tk
