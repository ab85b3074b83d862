/*
 * Returns the first existing path of a module file from an ordered list of folders, else an empty
 * string.
 */
#include "toolkit/modules/ModuleFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace tk {

QString FindModuleFile(const QString &fileName, QString *looked)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    // The executable's path with links resolved, so a program started through a link also searches
    // its real folder.
    const QString realDir =
        QFileInfo(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath()).absolutePath();
    QStringList folders = {programDir,
                           realDir,
                           QDir::cleanPath(programDir + QStringLiteral("/" COURSEBOOK_MODULE_DIR_FROM_BIN)),
                           QDir::cleanPath(realDir + QStringLiteral("/" COURSEBOOK_MODULE_DIR_FROM_BIN)),
                           QStringLiteral(COURSEBOOK_BUILD_MODULE_DIR),
                           QStringLiteral(COURSEBOOK_MODULE_DIR)};
    // Drops later repeats (an unlinked executable gives two equal folders), keeping search order
    // and listing each folder once.
    folders.removeDuplicates();
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (QFileInfo::exists(path))
            return path;
    }
    if (looked)
        *looked = folders.join(QStringLiteral(", "));
    return QString();
}

} // namespace tk
