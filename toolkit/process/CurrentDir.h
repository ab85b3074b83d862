#pragma once
// The process's current directory, which is the course's content root.
// Failed changes raise the run-time's input/output error with these texts:
//   code 2   "File not found"       the folder does not exist (ENOENT)
//   code 3   "Invalid filename"     a bad name (ENAMETOOLONG, EINVAL, empty, NUL)
//   code 4   "Too many open files"  (EMFILE, ENFILE)
//   code 5   "File access denied"   (EACCES, EPERM)
//   code 267 "I/O error 267"        a file in place of the folder (ENOTDIR)
//   errno    "I/O error <errno>"    anything else
// It is read by tk::Path::CurrentDir.
#include "toolkit/base/Exception.h"
#include "toolkit/paths/Path.h"

namespace tk {

// Changes the current directory. On failure returns false and, if given,
// stores the POSIX error number in *lastIoError.
bool SetCurrentDir(const Path &dir, int *lastIoError = nullptr);

// The input/output error for the POSIX error number of a failed change.
EInOutError InOutErrorFromErrno(int posixError);

// Changes the current directory or throws EInOutError (texts above).
void ChDir(const Path &dir);

} // namespace tk
