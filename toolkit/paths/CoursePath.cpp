#include "toolkit/paths/CoursePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QUtf8StringView>

#include <cerrno>
#include <dirent.h>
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

// The entry of `folder` that matches `name` regardless of letter case; empty
// when none does. Should a folder hold several (possible here, never on
// Windows), the first in byte order is taken, so the choice never changes.
QByteArray MatchIgnoringCase(const NativePath &folder, const QString &name)
{
    DIR *dir = ::opendir(folder.constData());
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
