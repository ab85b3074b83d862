#pragma once
// The web engine as a run-time module: the program itself does not link the
// engine (linking it sets up OpenGL and relocates the engine's libraries
// before the first window shows). The module (engine/) exports one C
// function that makes the real browser; tk::DeferredWebBrowser loads it when
// a browser is first needed.
#include "toolkit/browser/WebBrowser.h"

namespace tk {

// The module's file name, looked for beside the executable (as started and
// with its links resolved), in the build folder and in the installed library
// folder (FindModuleFile).
constexpr const char *WebEngineModuleFileName = "coursebook-webengine.so";
// The exported factory: a new tk::WebEngineBrowser whose widget is a child of
// `parent`; the caller owns it. The name carries the interface's version, so
// a module from another build of the interface is refused, not misused.
constexpr const char *WebEngineModuleFactorySymbol = "coursebook_create_web_browser_v2";
using WebEngineModuleFactory = IWebBrowser *(*)(QWidget *parent);

} // namespace tk
