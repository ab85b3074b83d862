#pragma once
// How the web engine draws its pages. Where OpenGL is only a software
// rasteriser (no graphics card, or a remote X display), the engine and its
// views draw with the CPU directly, as the engine does without OpenGL: going
// through the emulated GPU costs about 150 ms when a screen first shows its
// browser (an OpenGL context for the view and for its window, shaders
// compiled on the CPU, textures copied) and about 30 ms per page. With a real
// GPU, or when the user chose through QT_QUICK_BACKEND or QSG_RHI_BACKEND,
// the engine's own choice stands.
#include <QByteArray>

namespace tk {

// Decides once, before the engine starts (the first browser made).
void ChooseEngineRendering();

// `renderer` (OpenGL's GL_RENDERER string) names a rasteriser that runs on
// the CPU.
bool IsSoftwareRenderer(const QByteArray &renderer);

} // namespace tk
