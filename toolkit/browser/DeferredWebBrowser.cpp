#include "toolkit/browser/DeferredWebBrowser.h"
#include "toolkit/base/Exception.h"
#include "toolkit/browser/FirstShowHost.h"
#include "toolkit/browser/WebEngineModule.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QTimer>
#include <cstdio>

// Qt's process-wide shared OpenGL context, which the engine draws with
// (exported by Qt GUI; the declaring header is not public).
QOpenGLContext *qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace tk {

namespace {

ModuleOnce<WebEngineModule> &engineModule()
{
    static ModuleOnce<WebEngineModule> instance(
        [] { return LoadInstalledModule(QString::fromLatin1(WebEngineModuleFileName), LoadWebEngineModule); });
    return instance;
}

// The loaded module's failure has been told.
bool failureReported = false;

std::function<void(const QString &message)> &failureReport()
{
    static std::function<void(const QString &message)> report;
    return report;
}

// A failed load is told once, when a page is first to be seen: a warm-up in
// idle time stays silent, so the student is not stopped at start.
void reportFailureOnce(const WebEngineModule &module)
{
    if (failureReported)
        return;
    // Set before the report: the error box runs the event loop, which may
    // show another browser.
    failureReported = true;
    const QString message = QStringLiteral("The web engine could not be loaded: ") + module.error;
    if (failureReport())
        failureReport()(message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Linking the engine sets Qt::AA_ShareOpenGLContexts before QApplication,
// which then makes the shared context at once: the start-up cost the module
// avoids. The engine needs the context when its library is loaded (without
// it, it warns and later crashes), so it is made here, the way QApplication
// would, and kept for the life of the process. A context that cannot be
// created is set all the same: the engine finds it invalid and draws
// without OpenGL.
void ensureSharedOpenGLContext()
{
    if (qt_gl_global_share_context())
        return;
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

WebEngineModule LoadWebEngineModule(const QString &path)
{
    ensureSharedOpenGLContext();
    return LoadEngineModule<IWebBrowser, QWidget *>(path, WebEngineModuleFactorySymbol);
}

void SetWebEngineModuleLoader(std::function<WebEngineModule()> loader)
{
    engineModule().SetLoader(std::move(loader));
    failureReported = false;
}

void SetWebEngineFailureReport(std::function<void(const QString &message)> report)
{
    failureReport() = std::move(report);
}

// The engine is also loaded the first time the container is shown, so that
// a screen whose page is seen before the warm-up still gets its page.
DeferredWebBrowser::DeferredWebBrowser(QWidget *parent)
    : m_host(new FirstShowHost([this] { ensureEngine(true); }, parent))
{
}

DeferredWebBrowser::~DeferredWebBrowser()
{
    m_engine.reset(); // its widget first, then our container
    delete m_host.data();
}

QWidget *DeferredWebBrowser::widget()
{
    return m_host;
}

void DeferredWebBrowser::warmUp()
{
    ensureEngine(false);
    if (m_engine && !m_hasPendingPage)
        m_engine->warmUp();
}

void DeferredWebBrowser::Navigate(const Path &folder, const QString &pageLiteral)
{
    if (m_engine) {
        m_engine->Navigate(folder, pageLiteral);
        return;
    }
    // The engine's own browser names a blank page so in its event.
    raiseEvent(pageLiteral.isEmpty() ? QStringLiteral("about:blank") : folder.Text() + pageLiteral);
    m_pendingFolder = folder;
    m_pendingLiteral = pageLiteral;
    m_hasPendingPage = true;
}

void DeferredWebBrowser::GoBack()
{
    if (!m_engine)
        throw Exception(QStringLiteral("Unspecified error")); // no history yet
    m_engine->GoBack();
}

void DeferredWebBrowser::SetZoomFactor(double factor)
{
    m_zoom = factor;
    if (m_engine)
        m_engine->SetZoomFactor(factor);
}

double DeferredWebBrowser::ZoomFactor() const
{
    return m_engine ? m_engine->ZoomFactor() : m_zoom;
}

void DeferredWebBrowser::FindText(const QString &text, bool backward, const FoundHandler &found)
{
    if (m_engine)
        m_engine->FindText(text, backward, found);
    else if (found)
        found(0, 0);
}

void DeferredWebBrowser::Print(QPrinter *printer, const std::function<void(bool ok)> &done)
{
    if (m_engine)
        m_engine->Print(printer, done);
    else
        QTimer::singleShot(0, m_host, [done] { done(false); });
}

QString DeferredWebBrowser::Title() const
{
    return m_engine ? m_engine->Title() : QString();
}

void DeferredWebBrowser::ensureEngine(bool pageToBeSeen)
{
    if (m_engine || !m_host)
        return;
    const WebEngineModule &module = engineModule().Loaded();
    if (!module.create) {
        if (pageToBeSeen)
            reportFailureOnce(module);
        return;
    }

    std::unique_ptr<IWebBrowser> engine = module.create(m_host);
    if (m_zoom != 1.0)
        engine->SetZoomFactor(m_zoom);
    QWidget *view = engine->widget();
    m_host->layout()->addWidget(view);
    m_host->setFocusProxy(view);
    view->show();
    // The remembered page raised its event already: handed over before the
    // events are passed on, as the engine's Navigate raises inside it.
    if (m_hasPendingPage) {
        m_hasPendingPage = false;
        engine->Navigate(m_pendingFolder, m_pendingLiteral);
    }
    engine->OnBeforeNavigate2 = [this](const QString &url) {
        if (OnBeforeNavigate2)
            OnBeforeNavigate2(url);
    };
    m_engine = std::move(engine);
}

void DeferredWebBrowser::raiseEvent(const QString &address)
{
    if (OnBeforeNavigate2)
        OnBeforeNavigate2(address);
}

} // namespace tk
