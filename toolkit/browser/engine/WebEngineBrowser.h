#pragma once
// The course book's browser over Qt WebEngine, with the legacy event timing:
// exactly one OnBeforeNavigate2 per navigation, and for Navigate and GoBack
// it runs inside the call, before the call returns.
//
// How the events are raised:
// - Navigate and GoBack raise the event themselves, then ask the engine.
//   The engine later reports that same navigation to the page's
//   acceptNavigationRequest or, for a move inside the shown document, by a
//   change of the shown address; that report is recognised and not raised
//   again.
// - Everything else the engine starts (links, form submits, each frame of a
//   page, history moves it makes itself, reloads) is raised from
//   acceptNavigationRequest, once per report.
// - Jumps to an anchor of the shown page (a followed "#name" link, or the
//   page's own history move between anchors) never reach
//   acceptNavigationRequest: they are raised when the shown address changes
//   to another anchor of the same document; inside a frame, when the frame
//   reports that move (CoursePage).
// - A link that asks for a new window (target=_blank, window.open) opens in
//   this browser as one navigation of its own, kept in its history.
//
// The event handler may run inside the engine's acceptNavigationRequest. It
// must not do modal things there (message boxes, dialogs, nested event
// loops); the course book's handlers only count. A Navigate or GoBack made
// from inside that handler raises its event at once and reaches the engine
// from the event loop, as the engine does not allow a load from there.
// An exception thrown by the handler there is written to standard error and
// the navigation goes on; from Navigate and GoBack it reaches the caller.
//
// Local pages are given to the engine through the course scheme
// (CourseScheme.h): the addresses in the events and in the view are course
// URLs. Until a page has painted, the browser shows its container's colour,
// not the engine's white; a page still loading after CoverAtMostMs is shown
// as far as it is. A page whose renderer stops answering is ended when the
// browser leaves it, so that the next page shows; a renderer that ends by
// itself leaves a short message where its page was. Each Navigate and GoBack
// begins a new visit, to which the page's dialogs are limited (CoursePage).
// All browsers share the engine's default profile (off the record).
#include "toolkit/browser/WebBrowser.h"

#include <QPointer>
#include <QUrl>

class QLabel;
class QTimer;
class QWebEngineView;

namespace tk {

class CoursePage;
class ViewDrawing;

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
    // How long a page's renderer may take to answer once the browser leaves
    // the page before it is taken for hung and ended.
    static constexpr int RendererAnswerMs = 2000;
    // The longest the cover hides a page that is still loading: a slow or
    // huge page shows what it has by then.
    static constexpr int CoverAtMostMs = 1000;
    // Shown where the page was when its renderer ended by itself (out of
    // memory, a crash, killed from outside), until the next navigation.
    static constexpr const char *RendererEndedText =
        "Страница прервана: ей не хватило памяти или произошёл сбой.\nОткройте её снова или выберите другую.";

private:
    // Navigation bookkeeping.
    void beginOwnNavigation(const QUrl &target, bool back);
    void startOwnLoad(const QUrl &url);
    void startOwnBack();
    // Runs a call on the engine now, or from the event loop when we are
    // inside the engine's acceptNavigationRequest.
    void callEngine(const std::function<void()> &call);
    void onNavigationRequest(const QUrl &url, int type, bool isMainFrame);
    void onMainFrameUrl(const QUrl &url);
    void onFrameAnchor(const QUrl &url);
    void onLoadFinished();
    void raiseEvent(const QUrl &url);
    void raiseFromEngine(const QUrl &url);
    // The renderer watch.
    void watchRendererOnLeaving();
    void checkRenderer(int leaving, int checksLeft);
    void onRendererEnded();
    // The cover.
    void setCovered(bool covered);
    void uncoverOncePainted(int tries);
    void uncoverOnceDrawn(int check, bool first);
    void onCoverDeadline();

    QPointer<QWidget> m_host; // our widget: the view and its cover
    QWebEngineView *m_view = nullptr;
    CoursePage *m_page = nullptr;

    // Navigation bookkeeping: which of the engine's reports were raised
    // already.
    bool m_insideEngineRequest = false;
    // Own navigations whose engine report is still to come (their events
    // were raised already). Loads come back as main-frame "typed"
    // navigations, which nothing but our own load() produces; going back
    // comes back as a back/forward navigation of the frame that moves (the
    // main frame, or only a frame of it) or, for a move to another anchor of
    // a frame, as that frame's anchor report. A load the engine never
    // reports (a blank page, an anchor of the shown page) leaves the count
    // of loads up, which is harmless for that same reason.
    int m_ownLoadsPending = 0;
    int m_ownBacksPending = 0;
    // Where the pending own GoBack leads. Some history moves never reach
    // acceptNavigationRequest (to an anchor of the same page, to a blank
    // page); once the main frame shows this address the pending back is
    // over, so that it never swallows a later history move of the engine.
    QUrl m_ownBackTarget;
    // The main-frame address whose event was raised already and that the
    // view is about to show; its address change raises nothing.
    QUrl m_raisedMainUrl;
    QUrl m_shownUrl;
    bool m_loadedAnything = false; // a warm-up is of use only before that
    bool m_forgetWarmUp = false;   // its blank entry leaves the history

    // The renderer watch: the last own navigation, made again if its page's
    // renderer had to be ended; and the renderer checks under way.
    QUrl m_lastOwnTarget;
    bool m_lastOwnWasBack = false;
    int m_leaving = 0; // the navigation whose renderer is watched
    bool m_endedRenderer = false;

    // The cover: the container's colour until a page paints, or until
    // CoverAtMostMs after a page was asked for; the renderer's end told on it.
    QWidget *m_cover = nullptr;
    QLabel *m_message = nullptr;
    QTimer *m_coverDeadline = nullptr;
    ViewDrawing *m_drawing = nullptr; // what the view's own widget shows
    int m_paintCheck = 0;
    bool m_uncoverWhenShown = false;
};

} // namespace tk
