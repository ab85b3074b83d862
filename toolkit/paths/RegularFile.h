#pragma once
// Reading a content file that a course author, careless or hostile, may have
// replaced by something that is no file: a FIFO (open would block for good),
// a character device such as /dev/zero (endless data, size 0), a folder or a
// dangling link. Such a thing is refused at once, as if it could not be
// opened; only regular files (after following links) are read, and never
// more than a limit.
#include "toolkit/paths/Path.h"

#include <QByteArray>
#include <QtGlobal>

namespace tk {

// What tells one version of a file from another: a replaced or rewritten file
// differs in at least one of these.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp &o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs
            && changedNs == o.changedNs;
    }
    bool operator!=(const FileStamp &o) const { return !(*this == o); }
};

enum class FileRead { Ok, CannotOpen, TooLarge };

struct RegularFileData {
    FileRead result = FileRead::CannotOpen;
    QByteArray bytes; // the whole file when result is Ok
    FileStamp stamp;  // of the file that was read (Ok and TooLarge)
};

// The stamp of a regular file; false for anything else or nothing.
bool StatRegularFile(const Path &path, FileStamp *stamp);

// Reads the whole file if it is a regular file of at most maxBytes. Never
// blocks on a FIFO and never reads more than maxBytes + 1 bytes.
RegularFileData ReadRegularFile(const Path &path, qint64 maxBytes);

} // namespace tk
