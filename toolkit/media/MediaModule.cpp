#include "toolkit/media/MediaModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <optional>

namespace tk {
namespace {

struct ModuleLoad {
    std::function<MediaModule()> loader; // empty: the installed module
    std::optional<MediaModule> result;   // set once tried
};

ModuleLoad &moduleLoad()
{
    static ModuleLoad instance;
    return instance;
}

} // namespace

MediaModule LoadMediaModule(const QString &path)
{
    QLibrary library(path);
    if (!library.load())
        return {nullptr, library.errorString()};
    const auto factory = reinterpret_cast<MediaModuleFactory>(library.resolve(MediaModuleFactorySymbol));
    if (!factory)
        return {nullptr, library.errorString()};
    return {[factory] { return std::unique_ptr<IMediaEngine>(factory()); }, QString()};
}

MediaModule LoadInstalledMediaModule()
{
    // Beside the executable (the build folder), then the installed library
    // folder, found from the executable's folder first, as a package may be
    // installed under another prefix than the one it was built for.
    const QString programDir = QCoreApplication::applicationDirPath();
    QStringList folders = {programDir,
                           QDir::cleanPath(programDir + QStringLiteral("/" COURSEBOOK_MODULE_DIR_FROM_BIN)),
                           QStringLiteral(COURSEBOOK_MODULE_DIR)};
    folders.removeDuplicates();
    const QString fileName = QString::fromLatin1(MediaModuleFileName);
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (QFileInfo::exists(path))
            return LoadMediaModule(path);
    }
    return {nullptr, fileName + QStringLiteral(" is in none of ") + folders.join(QStringLiteral(", "))};
}

const MediaModule &LoadedMediaModule()
{
    ModuleLoad &load = moduleLoad();
    if (!load.result)
        load.result = load.loader ? load.loader() : LoadInstalledMediaModule();
    return *load.result;
}

void SetMediaModuleLoader(std::function<MediaModule()> loader)
{
    moduleLoad() = ModuleLoad{std::move(loader), std::nullopt};
}

} // namespace tk
