#pragma once
// The course book's browser over Qt WebEngine, with the legacy event timing:
// exactly one OnBeforeNavigate2 per navigation, and for Navigate and GoBack
// it runs inside the call, before the call returns (NavigationEvents.h).
// A link that asks for a new window (target=_blank, window.open) opens in
// this browser as one navigation of its own, kept in its history.
//
// The event handler may run inside the engine's acceptNavigationRequest. It
// must not do modal things there (message boxes, dialogs, nested event
// loops); the course book's handlers only count. A Navigate or GoBack made
// from inside that handler raises its event at once and reaches the engine
// from the event loop, as the engine does not allow a load from there.
//
// Local pages are given to the engine through the course scheme
// (CourseScheme.h): the addresses in the events and in the view are course
// URLs. Until a page has painted, the browser shows its container's colour
// (PageCover.h). A page whose renderer stops answering is ended when the
// browser leaves it, so that the next page shows (RendererWatch.h). Each
// Navigate and GoBack begins a new visit, to which the page's dialogs are
// limited (CoursePage). All browsers share the engine's default profile (off
// the record).
#include "toolkit/browser/WebBrowser.h"
#include "toolkit/browser/engine/NavigationEvents.h"
#include "toolkit/browser/engine/PageCover.h"

#include <QPointer>
#include <QUrl>

class QWebEngineView;

namespace tk {

class CoursePage;
class RendererWatch;

class WebEngineBrowser : public IWebBrowser {
public:
    // The browser's widget is created as a child of `parent` and deleted with
    // the browser. The engine's view is made at once.
    explicit WebEngineBrowser(QWidget *parent = nullptr);
    ~WebEngineBrowser() override;
    WebEngineBrowser(const WebEngineBrowser &) = delete;
    WebEngineBrowser &operator=(const WebEngineBrowser &) = delete;

    // A page of the course folder is given to the engine by its course URL.
    void Navigate(const Path &folder, const QString &pageLiteral) override;
    // Starts loading `address` as Navigate starts a page (an empty address
    // gives a blank page): for the links of a page that ask for a new
    // window, and for tests.
    void Navigate(const QUrl &address);
    void GoBack() override;
    void SetZoomFactor(double factor) override;
    double ZoomFactor() const override;
    void FindText(const QString &text, bool backward, const FoundHandler &found) override;
    void Print(QPrinter *printer, const std::function<void(bool ok)> &done) override;
    QString Title() const override;
    QWidget *widget() override;
    // Starts the page's renderer on a blank page, so that the first page
    // shows sooner; no event, and nothing of it stays in the history.
    void warmUp() override;

    QWebEngineView *view() const;

    // Text encoding for pages that name no charset: the course content was
    // written on Windows in the Cyrillic code page.
    static constexpr const char *DefaultTextEncoding = "windows-1251";
    // Told where the page was when its renderer ended by itself.
    static constexpr const char *RendererEndedText = PageCover::RendererEndedText;

private:
    // Starts an own navigation on the engine, its event raised already.
    void startOwnLoad(const QUrl &url);
    void startOwnBack();
    // Makes an own navigation again, after its hung renderer was ended.
    void startOwnAgain(const QUrl &target, bool back);
    // What every own navigation does once its event is raised.
    void beginOwnNavigation(const QUrl &target, bool back);
    // Runs a call on the engine now, or from the event loop when we are
    // inside the engine's acceptNavigationRequest.
    void callEngine(const std::function<void()> &call);
    void onLoadFinished();

    QPointer<QWidget> m_host; // our widget: the view and its cover
    QWebEngineView *m_view = nullptr;
    CoursePage *m_page = nullptr;
    NavigationEvents m_events;
    RendererWatch *m_watch = nullptr;
    PageCover *m_cover = nullptr;
    bool m_loadedAnything = false; // a warm-up is of use only before that
    bool m_forgetWarmUp = false;   // its blank entry leaves the history
};

} // namespace tk
