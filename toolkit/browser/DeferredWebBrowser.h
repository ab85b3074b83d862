#pragma once
// The course book's browser as the screens get it: a container that loads the
// web engine module (WebEngineModule.h) only when a page is first to be seen
// or the program warms the engine up, so the title screen comes up without
// the engine in the process.
//
// Before the engine is there, Navigate raises its OnBeforeNavigate2 at once,
// exactly once, with the page path as text ("about:blank" for a blank page),
// and remembers the page; GoBack throws "Unspecified error" as the engine
// does without history. Once loaded, the real browser fills the container,
// gets the remembered page (and zoom) without a second event,
// and every call and event goes through to it unchanged. Without the engine
// nothing is found and nothing can be printed.
//
// The module is loaded once per process. If that fails, "The web engine could
// not be loaded: <reason>" is told once, when a browser is first shown (never
// from the warm-up), and the browsers stay a blank area that still raises its
// events for Navigate.
#include "toolkit/browser/WebBrowser.h"
#include "toolkit/modules/ModuleLoader.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace tk {

// What loading the engine gives: a way to make real browsers, or the reason
// there is none.
using WebEngineModule = EngineModule<IWebBrowser, QWidget *>;

// Loads the module file at `path` (also sets what the engine needs of Qt
// before it is loaded).
WebEngineModule LoadWebEngineModule(const QString &path);

// Replaces how the engine is loaded (tests, tools that run from elsewhere);
// nullptr restores the default: the module beside the executable (also its
// real location), else in the build folder or the installed library folder.
// Forgets an earlier load's result, so the next browser to need the engine
// calls `loader`.
void SetWebEngineModuleLoader(std::function<WebEngineModule()> loader);

// How a failed load is told: the program shows it in the standard error box.
// Unset, it is one line on standard error.
void SetWebEngineFailureReport(std::function<void(const QString &message)> report);

class DeferredWebBrowser : public IWebBrowser {
public:
    // The container is created as a child of `parent` and deleted with the
    // browser.
    explicit DeferredWebBrowser(QWidget *parent = nullptr);
    ~DeferredWebBrowser() override;
    DeferredWebBrowser(const DeferredWebBrowser &) = delete;
    DeferredWebBrowser &operator=(const DeferredWebBrowser &) = delete;

    void Navigate(const Path &folder, const QString &pageLiteral) override;
    void GoBack() override;
    void SetZoomFactor(double factor) override;
    double ZoomFactor() const override;
    void FindText(const QString &text, bool backward, const FoundHandler &found) override;
    void Print(QPrinter *printer, const std::function<void(bool ok)> &done) override;
    QString Title() const override;
    QWidget *widget() override;
    // Loads the engine and makes the real browser, if not done yet.
    void warmUp() override;

    // The real browser, or nullptr while the engine is not loaded (or could
    // not be).
    IWebBrowser *engineBrowser() const { return m_engine.get(); }

private:
    // Makes the real browser; `pageToBeSeen` tells a failure to the student.
    void ensureEngine(bool pageToBeSeen);
    void raiseEvent(const QString &address);

    QPointer<QWidget> m_host;              // our widget; the real one fills it
    std::unique_ptr<IWebBrowser> m_engine; // made on first show or warm-up
    Path m_pendingFolder;                  // last Navigate before the engine
    QString m_pendingLiteral;
    bool m_hasPendingPage = false;
    double m_zoom = 1.0; // handed to the engine when it comes
};

} // namespace tk
