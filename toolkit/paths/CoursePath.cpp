#include "toolkit/paths/CoursePath.h"
#include "toolkit/paths/Beneath.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QUtf8StringView>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

namespace {

// An entry name against a literal's name, regardless of letter case. A name
// that is no valid text cannot be a literal's (literals are text) and never
// matches.
bool SameIgnoringCase(const QByteArray &entry, const QString &name)
{
    return QUtf8StringView(entry).isValidUtf8() && QString::fromUtf8(entry).compare(name, Qt::CaseInsensitive) == 0;
}

NativePath Join(const NativePath &folder, const QByteArray &name)
{
    if (folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

bool EntryExists(const NativePath &path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) == 0;
}

// The entry of the open folder `dir` that matches `name` regardless of
// letter case; empty when none does. Should a folder hold several (possible
// here, never on Windows), the first in byte order is taken, so the choice
// never changes. Closes `dir`.
QByteArray MatchIgnoringCase(DIR *dir, const QString &name)
{
    if (!dir)
        return QByteArray();
    QByteArray best;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray entryName(entry->d_name);
        if (entryName == "." || entryName == "..")
            continue;
        if (SameIgnoringCase(entryName, name) && (best.isEmpty() || entryName < best))
            best = entryName;
    }
    ::closedir(dir);
    return best;
}

QByteArray MatchIgnoringCase(const NativePath &folder, const QString &name)
{
    return MatchIgnoringCase(::opendir(folder.constData()), name);
}

// The same below a folder held open, never leaving it.
QByteArray MatchIgnoringCaseBeneath(int folderFd, const NativePath &folder, const QString &name)
{
    const int fd = OpenBeneath(folderFd, folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return QByteArray();
    DIR *dir = ::fdopendir(fd);
    if (!dir)
        ::close(fd);
    return MatchIgnoringCase(dir, name);
}

// How an open below a folder ends: found, missing, or out of the folder.
int LookBeneath(int folderFd, const NativePath &path)
{
    const int fd = OpenBeneath(folderFd, path, O_PATH);
    if (fd < 0)
        return errno == EXDEV ? EXDEV : ENOENT;
    ::close(fd);
    return 0;
}

// Removes empty names and "." and folds "..", as QDir::cleanPath does for text.
NativePath Clean(const NativePath &path)
{
    const bool absolute = path.startsWith('/');
    QList<QByteArray> kept;
    for (const QByteArray &name : path.split('/')) {
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            if (!kept.isEmpty() && kept.last() != "..")
                kept.removeLast();
            else if (!absolute)
                kept.append(name);
            continue;
        }
        kept.append(name);
    }
    const QByteArray joined = kept.join('/');
    if (absolute)
        return '/' + joined;
    return joined.isEmpty() ? QByteArray(".") : joined;
}

} // namespace

NativePath CurrentDirNative()
{
    QByteArray buffer(4096, Qt::Uninitialized);
    for (;;) {
        if (::getcwd(buffer.data(), size_t(buffer.size())))
            return QByteArray(buffer.constData());
        if (errno != ERANGE || buffer.size() > (1 << 20))
            return QByteArray();
        buffer.resize(buffer.size() * 2);
    }
}

NativePath OwnDirNative()
{
    QByteArray buffer(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), size_t(buffer.size()));
    if (length > 0 && length < buffer.size()) {
        const QByteArray exe = buffer.left(length);
        if (!exe.endsWith(" (deleted)"))
            return exe.left(qMax<qsizetype>(1, exe.lastIndexOf('/')));
    }
    return QCoreApplication::instance() ? TextToNative(QCoreApplication::applicationDirPath()) : QByteArray();
}

MappedPath MapLiteral(const NativePath &root, const QString &literal)
{
    MappedPath mapped{root.isEmpty() ? QByteArray("/") : root, false};
    const QStringList names = QString(literal).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const QByteArray nameBytes = name.toUtf8();
        QByteArray entry = nameBytes;
        if (name != u"." && name != u".." && !EntryExists(Join(mapped.path, nameBytes))) {
            const QByteArray match = MatchIgnoringCase(mapped.path, name);
            if (!match.isEmpty()) {
                entry = match;
                mapped.otherCase = true;
            }
        }
        mapped.path = Join(mapped.path, entry);
    }
    mapped.path = Clean(mapped.path);
    return mapped;
}

MappedPath MapBeneath(int folderFd, const QString &literal)
{
    const auto below = [](const NativePath &folder, const QByteArray &name) {
        return folder.isEmpty() ? name : folder + '/' + name;
    };
    MappedPath mapped{QByteArray(), false};
    const QStringList names = QString(literal).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const QByteArray nameBytes = name.toUtf8();
        NativePath path = below(mapped.path, nameBytes);
        int found = LookBeneath(folderFd, path);
        if (found == ENOENT && name != u"." && name != u"..") {
            const QByteArray match = MatchIgnoringCaseBeneath(folderFd, mapped.path, name);
            if (!match.isEmpty() && match != nameBytes) {
                path = below(mapped.path, match);
                mapped.otherCase = true;
                found = LookBeneath(folderFd, path);
            }
        }
        mapped.path = path;
        if (found == EXDEV) {
            mapped.outside = true;
            break;
        }
    }
    return mapped;
}

NativePath MapRelativeLiteral(const QString &literal)
{
    const NativePath root = CurrentDirNative();
    // A current directory that cannot be read: the names stay relative and
    // the open fails as the system decides.
    return MapCoursePath(root.isEmpty() ? QByteArray(".") : root, literal);
}

QUrl NativeFileUrl(const NativePath &path)
{
    const NativePath absolute = Clean(path.startsWith('/') ? path : Join(CurrentDirNative(), path));
    return QUrl::fromEncoded("file://" + absolute.toPercentEncoding("/"));
}

QString NativeToText(const NativePath &path)
{
    return QFile::decodeName(path);
}

NativePath TextToNative(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace tk
