#include "toolkit/media/MediaModule.h"
#include "toolkit/paths/ModuleFile.h"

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
    const QString fileName = QString::fromLatin1(MediaModuleFileName);
    QString looked;
    const QString path = FindModuleFile(fileName, &looked);
    if (path.isEmpty())
        return {nullptr, fileName + QStringLiteral(" is in none of ") + looked};
    return LoadMediaModule(path);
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
