#pragma once
// The process's current directory, which is the course's content root.
// Failed changes raise the run-time's input/output error with these texts:
//   code 2   "File not found"       the folder does not exist (ENOENT)
//   code 3   "Invalid filename"     a bad name (ENAMETOOLONG, EINVAL, empty, NUL)
//   code 4   "Too many open files"  (EMFILE, ENFILE)
//   code 5   "File access denied"   (EACCES, EPERM)
//   code 267 "I/O error 267"        a file in place of the folder (ENOTDIR)
//   errno    "I/O error <errno>"    anything else
#include "toolkit/base/Exception.h"
#include "toolkit/paths/CoursePath.h"

#include <QString>

namespace tk {

// The current directory, read from the process each time, as text (a
// folder name that is no valid text is lost: see CurrentDirNative).
// Empty if it cannot be read (for example, it was deleted).
QString GetCurrentDir();

// Changes the current directory. On failure returns false and, if given,
// stores the POSIX error number in *lastIoError.
bool SetCurrentDir(const QString &dir, int *lastIoError = nullptr);

// The input/output error for the POSIX error number of a failed change.
EInOutError InOutErrorFromErrno(int posixError);

// Changes the current directory or throws EInOutError (texts above).
void ChDir(const QString &dir);

// The same for a folder given as the file system's bytes (see
// toolkit/paths/CoursePath.h for reading the current directory that way).
bool SetCurrentDirNative(const NativePath &dir, int *lastIoError = nullptr);
void ChDirNative(const NativePath &dir);

} // namespace tk
