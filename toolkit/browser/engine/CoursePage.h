#pragma once
// The engine page behind each course book browser. It reports every
// navigation request and lets each go ahead, catches links that ask for a
// new window, reports moves to another anchor inside a frame (which the
// engine reports nowhere), lets the page be left without asking, and keeps
// a page's scripts from taking the screen with dialogs. Nothing here loads,
// stops or deletes a page: the engine does not allow it from inside
// acceptNavigationRequest.
#include <QElapsedTimer>
#include <QWebEnginePage>
#include <functional>

namespace tk {

class CoursePage : public QWebEnginePage {
public:
    using RequestHandler = std::function<void(const QUrl &, int type, bool isMainFrame)>;
    using UrlHandler = std::function<void(const QUrl &)>;

    // Dialogs a page may show one right after another (each within a second
    // of the last one's close); further ones in that visit are answered as
    // cancelled without being shown.
    static constexpr int DialogsInARow = 3;
    // Dialogs a visit shows as the page asks; each later one, however long
    // after the last, also offers to stop the page's dialogs for the visit.
    static constexpr int DialogsPerVisit = 3;
    static constexpr const char *StopDialogsText = "Больше не показывать сообщения этой страницы";

    CoursePage(RequestHandler onRequest, UrlHandler onNewWindow, UrlHandler onFrameAnchor, QObject *parent);

    // Whether a page's dialog could be seen now: a browser on a hidden
    // screen (a page loading in the background) shows none.
    std::function<bool()> isOnScreen;

    // Each navigation the browser is asked for (a page opened, going back)
    // begins a new visit once the next page is shown; links followed inside
    // the pages stay in the visit. The page being left gets no new dialogs
    // from it, and a page that reloads or leads itself on none that way.
    void newVisit();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &) override;
    void javaScriptAlert(const QUrl &origin, const QString &text) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &text) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &text, const QString &value, QString *result) override;

private:
    enum class Dialog { Refused, Shown, ShownWithOffer };
    Dialog nextDialog();
    // The engine's dialog with the offer to stop the page's dialogs. True
    // when the student agreed.
    bool showWithOffer(const QString &kind, const QString &text, QString *promptValue);
    void dialogClosed();

    RequestHandler m_onRequest;
    UrlHandler m_onNewWindow;
    UrlHandler m_onFrameAnchor;
    QString m_frameAnchorTag; // marks the reports of our own frame script
    bool m_visitAsked = false;
    int m_dialogsInVisit = 0;
    int m_dialogsInARow = 0;
    bool m_silenced = false; // until the next visit
    QElapsedTimer m_sinceLastDialog;
};

} // namespace tk
