#include "toolkit/process/CurrentDir.h"

#include <cerrno>
#include <unistd.h>

namespace tk {

bool SetCurrentDir(const Path &dir, int *lastIoError)
{
    int error = 0;
    // chdir("") would say ENOENT and a NUL would cut the name short; both
    // are bad names, not missing folders.
    if (dir.IsEmpty() || dir.Bytes().contains('\0'))
        error = EINVAL;
    else if (::chdir(dir.Bytes().constData()) != 0)
        error = errno;
    if (error != 0 && lastIoError)
        *lastIoError = error;
    return error == 0;
}

EInOutError InOutErrorFromErrno(int posixError)
{
    switch (posixError) {
    case ENOENT:
        return EInOutError(QStringLiteral("File not found"), 2);
    case ENAMETOOLONG:
    case EINVAL:
        return EInOutError(QStringLiteral("Invalid filename"), 3);
    case EMFILE:
    case ENFILE:
        return EInOutError(QStringLiteral("Too many open files"), 4);
    case EACCES:
    case EPERM:
        return EInOutError(QStringLiteral("File access denied"), 5);
    case ENOTDIR:
        // The code the folder change gives on Windows for a file in its place.
        return EInOutError(QStringLiteral("I/O error 267"), 267);
    default:
        return EInOutError(QStringLiteral("I/O error %1").arg(posixError), posixError);
    }
}

void ChDir(const Path &dir)
{
    int error = 0;
    if (!SetCurrentDir(dir, &error))
        throw InOutErrorFromErrno(error);
}

} // namespace tk
