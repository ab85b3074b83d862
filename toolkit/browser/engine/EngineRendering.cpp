#include "toolkit/browser/engine/EngineRendering.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

// Qt's process-wide shared OpenGL context (exported by Qt GUI; the declaring
// header is not public). The module's loader makes it before the engine.
QOpenGLContext *qt_gl_global_share_context();

namespace tk {

namespace {

// GL_RENDERER of the shared context; empty if there is no usable OpenGL.
QByteArray sharedContextRenderer()
{
    QOpenGLContext *context = qt_gl_global_share_context();
    if (!context || !context->isValid())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context->format());
    surface.create();
    if (!surface.isValid() || !context->makeCurrent(&surface))
        return {};
    const auto *name = context->functions()->glGetString(GL_RENDERER);
    const QByteArray renderer(name ? reinterpret_cast<const char *>(name) : "");
    context->doneCurrent();
    return renderer;
}

} // namespace

bool IsSoftwareRenderer(const QByteArray &renderer)
{
    // Mesa's llvmpipe, softpipe and classic swrast ("Software Rasterizer"),
    // its X11 driver, and Windows' fallback renderers.
    static const char *const software[] = {"llvmpipe", "softpipe",    "software",           "swrast",
                                           "mesa x11", "gdi generic", "basic render driver"};
    const QByteArray lower = renderer.toLower();
    for (const char *name : software)
        if (lower.contains(name))
            return true;
    return false;
}

void ChooseEngineRendering()
{
    static bool chosen = false;
    if (chosen)
        return;
    chosen = true;
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    const QByteArray renderer = sharedContextRenderer();
    // No OpenGL at all: the engine would draw without it, its views not.
    if (renderer.isEmpty() || IsSoftwareRenderer(renderer))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace tk
