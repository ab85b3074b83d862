// The media module's entry point (see MediaEngine.h).
#include "toolkit/media/MediaEngine.h"
#include "toolkit/media/engine/QtMediaEngine.h"

extern "C" Q_DECL_EXPORT tk::IMediaEngine *coursebook_create_media_engine_v2()
{
    return new tk::QtMediaEngine;
}

// The exported function must keep the type the loader casts it to.
[[maybe_unused]] constexpr tk::MediaModuleFactory kFactoryType = &coursebook_create_media_engine_v2;
