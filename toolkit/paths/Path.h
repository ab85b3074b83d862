#pragma once
// A path of the file system, held as the file system's own bytes: what getcwd
// gives and open takes.
//
// A course folder may be named in any encoding (a Cyrillic name in a Windows
// code page, from media mounted without a charset option). Such bytes are no
// valid text: decoded into a QString they turn into replacement characters and
// the path is lost. So paths are read, joined and opened as bytes, and turned
// into text only for messages.
//
// Course files are named by Windows-style literals ("\Task\m2.htm",
// "picture\t1.jpg", "Test\ATest"). A literal keeps its text for messages and
// is mapped onto the file system when its file is looked for (Mapped):
// backslashes become slashes; each name is taken with its exact letter case
// when that entry exists, else the entry of its folder that matches it
// regardless of case (content copied from Windows media keeps its mixed
// case), else as written, so that the open fails on it.
#include <QByteArray>
#include <QString>

namespace tk {

class Path {
public:
    // The empty path: names below it are relative, resolved against the
    // current directory when they are opened.
    Path() = default;
    explicit Path(const QByteArray &bytes) : m_bytes(bytes) { }
    // A path that Qt or the user gives as text, encoded as file names are.
    static Path FromText(const QString &text);

    // The process's current directory, read now; empty when it cannot be
    // read (for example when it was deleted).
    static Path CurrentDir();
    // The folder of the running executable; empty if unknown.
    static Path OwnDir();

    bool IsEmpty() const { return m_bytes.isEmpty(); }
    bool IsAbsolute() const { return m_bytes.startsWith('/'); }
    // For system calls.
    const QByteArray &Bytes() const { return m_bytes; }
    // The last name: what follows the last slash.
    QByteArray FileName() const { return m_bytes.mid(m_bytes.lastIndexOf('/') + 1); }
    // For messages and for Qt's functions that take text; lossless only for
    // names that are valid text.
    QString Text() const;

    // The file `literal` names below this folder, mapped as above; "." and
    // ".." are folded and empty names dropped. The folder is used as it
    // stands (the empty path: the current directory, when opened).
    Path Mapped(const QString &literal) const;
    // The same below the folder held open as `folderFd`, every name looked up
    // beneath it (Beneath.h): a link on the way is followed only while it
    // stays inside, so neither a link nor a name matched regardless of case
    // leads out. The result is relative to the folder; the mapping stops at a
    // name that leads out of it, which then fails to open with EXDEV.
    static Path MappedBeneath(int folderFd, const QString &literal);

    friend bool operator==(const Path &a, const Path &b) { return a.m_bytes == b.m_bytes; }
    friend bool operator!=(const Path &a, const Path &b) { return !(a == b); }

private:
    QByteArray m_bytes;
};

} // namespace tk
