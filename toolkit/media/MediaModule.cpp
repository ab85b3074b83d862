/*
 * Holds the one media module of the process in a function-local static built on first use;
 * LoadedMediaModule runs the loader, by default the installed-module search, and
 * SetMediaModuleLoader replaces it.
 */
#include "toolkit/media/MediaModule.h"

namespace tk {
namespace {

ModuleOnce<MediaModule> &mediaModule()
{
    static ModuleOnce<MediaModule> instance(
        [] { return LoadInstalledModule(QString::fromLatin1(MediaModuleFileName), LoadMediaModule); });
    return instance;
}

} // namespace

MediaModule LoadMediaModule(const QString &path)
{
    return LoadEngineModule<IMediaEngine>(path, MediaModuleFactorySymbol);
}

const MediaModule &LoadedMediaModule()
{
    return mediaModule().Loaded();
}

void SetMediaModuleLoader(std::function<MediaModule()> loader)
{
    mediaModule().SetLoader(std::move(loader));
}

} // namespace tk
