#include "toolkit/ContentPath.h"

#include <QDir>
#include <QFileInfo>

namespace tk {

namespace {

// The entry of `folder` called `name`, matched regardless of case when the
// exact name is missing; the name as written when nothing matches.
QString matchEntry(const QString &folder, const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String("..")
        || QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return name;
}

} // namespace

QString MapContentPath(const QString &root, const QString &literal)
{
    QString path = root;
    const QStringList parts = QString(literal).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString folder = path.isEmpty() ? QStringLiteral("/") : path;
        path = (path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/')) + matchEntry(folder, part);
    }
    return QDir::cleanPath(path);
}

} // namespace tk
