/*
 * Loads Qt's Russian catalogues from Qt's own translations folder and installs each one found, so
 * that the texts Qt makes itself speak the course's language.
 */
#include "toolkit/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tk {

bool InstallQtTranslations()
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool found = false;
    // Qt's widgets and dialogs, and the web engine's menus.
    for (const char *catalogue : {"qtbase", "qtwebengine"}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        // A catalogue missing from the folder fails to load, its translator is deleted at once,
        // and the other catalogue is still tried; one success is enough for true.
        if (translator->load(russian, QLatin1String(catalogue), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            found = true;
        } else {
            delete translator;
        }
    }
    return found;
}

} // namespace tk
