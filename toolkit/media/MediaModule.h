#pragma once
// Loading the media engine module (MediaEngine.h) when a file is first
// opened. The module is loaded once per process and never unloaded.
#include "toolkit/media/MediaEngine.h"

#include <functional>
#include <memory>

namespace tk {

// What loading the module gives: a way to make engines, or the reason there
// is none.
struct MediaModule {
    std::function<std::unique_ptr<IMediaEngine>()> create;
    QString error;
};

// Loads the module file at `path`.
MediaModule LoadMediaModule(const QString &path);
// The default: the module beside the executable, else in the installed
// library folder.
MediaModule LoadInstalledMediaModule();

// The loaded module; the first call loads it.
const MediaModule &LoadedMediaModule();
// Replaces how the module is loaded (tests, tools run from elsewhere);
// nullptr restores the default. Forgets an earlier load's result.
void SetMediaModuleLoader(std::function<MediaModule()> loader);

} // namespace tk
