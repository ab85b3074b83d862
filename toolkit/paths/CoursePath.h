#pragma once
// Course literals ("\Task\m2.htm", "picture\t1.jpg", "Test\ATest") mapped
// onto the file system, with every path held as the file system's own bytes.
//
// A course folder may be named in any encoding (a Cyrillic name in a Windows
// code page, from media mounted without a charset option). Such bytes are no
// valid text: decoded into a QString they turn into replacement characters and
// the path is lost. So the content root is read with getcwd, joined and
// opened as bytes, and turned into text only for messages.
//
// Mapping a literal: backslashes become slashes; each name is taken with its
// exact letter case when that entry exists, else the entry of its folder that
// matches it regardless of case (content copied from Windows media keeps its
// mixed case), else as written so that the open fails on it.
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace tk {

// A local path in the file system's bytes: what getcwd gives and open takes.
using NativePath = QByteArray;

// The process's current directory; empty when it cannot be read (for
// example when it was deleted).
NativePath CurrentDirNative();

// The folder of the running executable (from /proc/self/exe); empty if unknown.
NativePath OwnDirNative();

struct MappedPath {
    NativePath path;        // root, then the mapped names; "." and "//" cleaned away
    bool otherCase = false; // some name was found only regardless of letter case
    bool outside = false;   // MapBeneath: a name leads out of the folder (`path` ends with it)
};

// Maps `literal` under `root` (used as it stands; an empty root is "/").
MappedPath MapLiteral(const NativePath &root, const QString &literal);

// Maps `literal` below the folder held open as `folderFd`, as MapLiteral
// maps it, but every name is looked up beneath the folder (Beneath.h): a
// link on the way is followed only while it stays inside (an absolute link
// never is), so neither a link nor a name matched regardless of case can
// lead out. `path` is relative to the folder; the mapping stops at a name
// that leads out of it.
MappedPath MapBeneath(int folderFd, const QString &literal);
inline NativePath MapCoursePath(const NativePath &root, const QString &literal)
{
    return MapLiteral(root, literal).path;
}

// A relative content literal resolved against the current directory now.
NativePath MapRelativeLiteral(const QString &literal);

// A file URL that keeps the bytes (percent-encoded, never decoded).
QUrl NativeFileUrl(const NativePath &path);

// Text for messages and Qt APIs; lossless only for names that are valid text.
QString NativeToText(const NativePath &path);
NativePath TextToNative(const QString &path);

} // namespace tk
