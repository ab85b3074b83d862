#include "toolkit/paths/Path.h"
#include "toolkit/paths/Beneath.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QUtf8StringView>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

namespace {

// The names of a literal: backslashes and slashes separate them.
QStringList NamesOf(const QString &literal)
{
    return QString(literal).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
}

QByteArray Join(const QByteArray &folder, const QByteArray &name)
{
    if (folder.isEmpty() || folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

// An entry name against a literal's name, regardless of letter case. A name
// that is no valid text cannot be a literal's (literals are text) and never
// matches.
bool SameIgnoringCase(const QByteArray &entry, const QString &name)
{
    return QUtf8StringView(entry).isValidUtf8() && QString::fromUtf8(entry).compare(name, Qt::CaseInsensitive) == 0;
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

// The same below a folder held open, never leaving it.
QByteArray MatchIgnoringCaseBeneath(int folderFd, const Path &folder, const QString &name)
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
int LookBeneath(int folderFd, const Path &path)
{
    const int fd = OpenBeneath(folderFd, path, O_PATH);
    if (fd < 0)
        return errno == EXDEV ? EXDEV : ENOENT;
    ::close(fd);
    return 0;
}

// Removes empty names and "." and folds "..", as QDir::cleanPath does for text.
QByteArray Clean(const QByteArray &path)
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

Path Path::FromText(const QString &text)
{
    return Path(QFile::encodeName(text));
}

Path Path::CurrentDir()
{
    QByteArray buffer(4096, Qt::Uninitialized);
    for (;;) {
        if (::getcwd(buffer.data(), size_t(buffer.size())))
            return Path(QByteArray(buffer.constData()));
        if (errno != ERANGE || buffer.size() > (1 << 20))
            return Path();
        buffer.resize(buffer.size() * 2);
    }
}

Path Path::OwnDir()
{
    QByteArray buffer(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), size_t(buffer.size()));
    if (length > 0 && length < buffer.size()) {
        const QByteArray exe = buffer.left(length);
        if (!exe.endsWith(" (deleted)"))
            return Path(exe.left(qMax<qsizetype>(1, exe.lastIndexOf('/'))));
    }
    return QCoreApplication::instance() ? FromText(QCoreApplication::applicationDirPath()) : Path();
}

QString Path::Text() const
{
    return QFile::decodeName(m_bytes);
}

Path Path::Mapped(const QString &literal) const
{
    QByteArray path = m_bytes;
    for (const QString &name : NamesOf(literal)) {
        QByteArray entry = name.toUtf8();
        struct stat info;
        if (name != u"." && name != u".." && ::lstat(Join(path, entry).constData(), &info) != 0) {
            const QByteArray match = MatchIgnoringCase(::opendir(path.isEmpty() ? "." : path.constData()), name);
            if (!match.isEmpty())
                entry = match;
        }
        path = Join(path, entry);
    }
    return Path(Clean(path));
}

Path Path::MappedBeneath(int folderFd, const QString &literal)
{
    Path mapped;
    for (const QString &name : NamesOf(literal)) {
        const QByteArray entry = name.toUtf8();
        Path path(Join(mapped.m_bytes, entry));
        int found = LookBeneath(folderFd, path);
        if (found == ENOENT && name != u"." && name != u"..") {
            const QByteArray match = MatchIgnoringCaseBeneath(folderFd, mapped, name);
            if (!match.isEmpty() && match != entry) {
                path = Path(Join(mapped.m_bytes, match));
                found = LookBeneath(folderFd, path);
            }
        }
        mapped = path;
        if (found == EXDEV)
            break;
    }
    return mapped;
}

} // namespace tk
