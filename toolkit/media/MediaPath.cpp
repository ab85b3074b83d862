#include "toolkit/media/MediaPath.h"

#include <QFile>
#include <QStringList>

#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {
namespace {

QByteArray currentDirectory()
{
    QByteArray buffer(4096, '\0');
    while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
        if (errno != ERANGE)
            return QByteArrayLiteral(".");
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.constData());
}

bool exists(const QByteArray &path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) == 0;
}

// The one entry of `folder` named `name` regardless of case; empty if none
// or several.
QByteArray caseInsensitiveEntry(const QByteArray &folder, const QString &name)
{
    DIR *dir = ::opendir(folder.isEmpty() ? "/" : folder.constData());
    if (!dir)
        return {};
    QByteArray found;
    int matches = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (QFile::decodeName(entry->d_name).compare(name, Qt::CaseInsensitive) == 0) {
            found = entry->d_name;
            ++matches;
        }
    }
    ::closedir(dir);
    return matches == 1 ? found : QByteArray();
}

} // namespace

QByteArray MediaFilePath(const QString &literal)
{
    const QString text = QString(literal).replace(QLatin1Char('\\'), QLatin1Char('/'));
    QByteArray path = text.startsWith(QLatin1Char('/')) ? QByteArray() : currentDirectory();
    for (const QString &name : text.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (path.endsWith('/'))
            path.chop(1);
        const QByteArray exact = path + '/' + QFile::encodeName(name);
        if (name == QLatin1String(".") || name == QLatin1String("..") || exists(exact)) {
            path = exact;
            continue;
        }
        const QByteArray other = caseInsensitiveEntry(path, name);
        path = other.isEmpty() ? exact : path + '/' + other;
    }
    return path;
}

} // namespace tk
