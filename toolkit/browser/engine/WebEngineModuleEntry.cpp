// The web engine module's entry point (see WebEngineModule.h). The loader
// has made Qt's shared OpenGL context before loading it.
#include "toolkit/browser/WebEngineModule.h"
#include "toolkit/browser/engine/WebEngineBrowser.h"

extern "C" Q_DECL_EXPORT tk::IWebBrowser *coursebook_create_web_browser_v2(QWidget *parent)
{
    return new tk::WebEngineBrowser(parent);
}

// The exported function must keep the type the loader casts it to.
[[maybe_unused]] constexpr tk::WebEngineModuleFactory kFactoryType = &coursebook_create_web_browser_v2;
