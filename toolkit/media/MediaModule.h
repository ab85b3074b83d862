#pragma once
// Loading the media engine module (MediaEngine.h) when a file is first
// opened.
#include "toolkit/media/MediaEngine.h"
#include "toolkit/modules/ModuleLoader.h"

#include <functional>

namespace tk {

using MediaModule = EngineModule<IMediaEngine>;

// Loads the module file at `path`.
MediaModule LoadMediaModule(const QString &path);

// The loaded module; the first call loads it: the module beside the
// executable, else in the build folder or the installed library folder.
const MediaModule &LoadedMediaModule();
// Replaces how the module is loaded (tests, tools run from elsewhere);
// nullptr restores the default. Forgets an earlier load's result.
void SetMediaModuleLoader(std::function<MediaModule()> loader);

} // namespace tk
