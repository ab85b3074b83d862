#pragma once
// Which navigations raise a before-navigate event: exactly one per
// navigation, whether the browser was asked for it or the engine started it.
//
// - The browser's own navigations (Navigate, GoBack) are raised when they
//   are asked for. The engine later reports the same navigation to the
//   page's acceptNavigationRequest or, for a move inside the shown document,
//   by a change of the shown address; that report is recognised and raises
//   nothing.
// - Everything else the engine reports (links, form submits, each frame of a
//   page, history moves it makes itself, reloads) is raised once per report.
// - Jumps to an anchor of the shown page never reach acceptNavigationRequest:
//   they are raised when the shown address changes to another anchor of the
//   same document; inside a frame, when the frame reports that move.
//
// An exception thrown by the event handler for an engine report is written
// to standard error and the navigation goes on (nothing may unwind through
// the engine); for an own navigation it reaches the caller.
#include <QUrl>
#include <functional>

namespace tk {

// The engine's empty page, which an empty address also means.
QUrl BlankPage();
bool IsBlank(const QUrl &url);

class NavigationEvents {
public:
    using Raise = std::function<void(const QUrl &url)>;
    explicit NavigationEvents(Raise raise) : m_raise(std::move(raise)) { }

    // The browser is asked to open `target`: raised now. A back still under
    // way is replaced by it.
    void ownNavigate(const QUrl &target);
    // The browser is asked to go back to `target`: raised now.
    void ownBack(const QUrl &target);
    // The engine is given an own navigation whose event was raised: a load
    // of `url`, or a history move back to `target` while the main frame
    // shows `shown`.
    void ownLoadStarting(const QUrl &url);
    void ownBackStarting(const QUrl &target, const QUrl &shown);

    // The engine's reports: a navigation request (type is a
    // QWebEnginePage::NavigationType), the main frame's new address, and a
    // frame's move to another of its anchors.
    void onRequest(const QUrl &url, int type, bool isMainFrame);
    void onMainFrameUrl(const QUrl &url);
    void onFrameAnchor(const QUrl &url);

    // Whether an event for an engine report is being raised now: the engine
    // allows no load from inside it.
    bool insideEngineRequest() const { return m_insideEngineRequest; }

private:
    void raiseFromEngine(const QUrl &url);

    Raise m_raise;
    bool m_insideEngineRequest = false;
    // Own navigations whose engine report is still to come. Loads come back
    // as main-frame "typed" navigations, which nothing but our own load
    // produces; going back comes back as a back/forward navigation of the
    // frame that moves (the main frame, or only a frame of it) or, for a
    // move to another anchor of a frame, as that frame's anchor report. A
    // load the engine never reports (a blank page, an anchor of the shown
    // page) leaves the count of loads up, which is harmless for that same
    // reason.
    int m_ownLoadsPending = 0;
    int m_ownBacksPending = 0;
    // Where the pending own back leads. Some history moves never reach
    // acceptNavigationRequest (to an anchor of the same page, to a blank
    // page); once the main frame shows this address the pending back is
    // over, so that it never swallows a later history move of the engine.
    QUrl m_ownBackTarget;
    // The main-frame address whose event was raised already and that the
    // view is about to show; its address change raises nothing.
    QUrl m_raisedMainUrl;
    QUrl m_shownUrl;
};

} // namespace tk
