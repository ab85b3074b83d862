#pragma once
// The course book's browser over Qt WebEngine, with the legacy event timing:
// exactly one OnBeforeNavigate2 per navigation, and for Navigate and GoBack
// it runs inside the call, before the call returns.
//
// How the events are raised:
// - Navigate and GoBack raise the event themselves, then ask the engine.
//   The engine later reports that same navigation to the page's
//   acceptNavigationRequest; that report is recognised and not raised again.
// - Everything else the engine starts (links, form submits, each frame of a
//   page, history moves it makes itself, reloads) is raised from
//   acceptNavigationRequest, once per report.
// - Jumps to an anchor inside the shown page are no navigation for the engine
//   and raise nothing.
//
// The event handler may run inside the engine's acceptNavigationRequest. It
// must not do modal things there (message boxes, dialogs, nested event
// loops); the course book's handlers only count. A Navigate or GoBack made
// from inside that handler raises its event at once and reaches the engine
// from the event loop, as the engine does not allow a load from there.
// An exception thrown by the handler there is written to standard error and
// the navigation goes on; from Navigate and GoBack it reaches the caller.
//
// Links that ask for a new window (target=_blank) open in this same browser:
// the course book has one browser per screen and no tabs. That is one
// navigation and one event.
//
// The engine is started lazily: the view is created when the browser's widget
// is first shown or when warmUp() is called. A Navigate before that raises its
// event at once and the address is loaded when the view is created. All
// browsers share the engine's default profile (off the record).
#include "toolkit/browser/WebBrowser.h"

#include <QPointer>
#include <QUrl>

class QWebEngineView;

namespace tk {

class WebEngineBrowser : public IWebBrowser {
public:
    // The browser's widget is created as a child of `parent` and deleted with
    // the browser.
    explicit WebEngineBrowser(QWidget *parent = nullptr);
    ~WebEngineBrowser() override;
    WebEngineBrowser(const WebEngineBrowser &) = delete;
    WebEngineBrowser &operator=(const WebEngineBrowser &) = delete;

    void Navigate(const QUrl &url) override;
    void GoBack() override;
    QWidget *widget() override;
    // Creates the view and so starts the engine, if not done yet.
    void warmUp() override;

    // The engine's view, or nullptr while it has not been created.
    QWebEngineView *view() const;

    // Text encoding for pages that name no charset: the course content was
    // written on Windows in the Cyrillic code page. The engine (Qt 6.4) first
    // guesses the code page from the text itself, guided by its locale; that
    // reads a page of Russian prose right in any locale, while a page with
    // only a few Cyrillic letters is read right under a Russian locale only.
    static constexpr const char *DefaultTextEncoding = "windows-1251";

private:
    void ensureView();
    void startOwnLoad(const QUrl &url);
    void startOwnBack();
    // Runs a call on the engine now, or from the event loop when we are
    // inside the engine's acceptNavigationRequest.
    void callEngine(const std::function<void()> &call);
    void onNavigationRequest(const QUrl &url, int type, bool isMainFrame);
    void onMainFrameUrl(const QUrl &url);
    void raise(const QUrl &url);

    QPointer<QWidget> m_host;           // our widget; the view fills it
    QWebEngineView *m_view = nullptr;   // child of m_host, created lazily
    QUrl m_deferredUrl;                 // last Navigate before the view existed
    bool m_hasDeferredUrl = false;
    bool m_insideEngineRequest = false;

    // Own navigations whose engine report is still to come (their events
    // were raised already). Loads come back as main-frame "typed"
    // navigations, which nothing but our own load() produces; going back
    // comes back as a main-frame back/forward navigation. A load the engine
    // never reports (a blank page, an anchor of the shown page) leaves the
    // count of loads up, which is harmless for that same reason.
    int m_ownLoadsPending = 0;
    int m_ownBacksPending = 0;
    // Where the pending own GoBack leads. Some history moves never reach
    // acceptNavigationRequest (to an anchor of the same page, to a blank
    // page); once the main frame shows this address the pending back is
    // over, so that it never swallows a later history move of the engine.
    QUrl m_ownBackTarget;
};

} // namespace tk
