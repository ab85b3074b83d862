#pragma once
// The engine page behind each course book browser. It reports every
// navigation request and lets each go ahead, catches links that ask for a
// new window, and keeps a page's scripts from taking the screen with
// dialogs. Nothing here loads, stops or deletes a page: the engine does not
// allow it from inside acceptNavigationRequest.
#include <QElapsedTimer>
#include <QWebEnginePage>
#include <functional>

namespace tk {

class CoursePage : public QWebEnginePage {
public:
    using RequestHandler = std::function<void(const QUrl &, int type, bool isMainFrame)>;
    using NewWindowHandler = std::function<void(const QUrl &)>;

    // Dialogs a page may show one right after another (each within a second
    // of the last one's close); further ones are answered as cancelled until
    // another document is shown.
    static constexpr int DialogsInARow = 3;

    CoursePage(RequestHandler onRequest, NewWindowHandler onNewWindow, QObject *parent);

    // Whether a page's dialog could be seen now: a browser on a hidden
    // screen (a page loading in the background) shows none.
    std::function<bool()> isOnScreen;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override { }
    void javaScriptAlert(const QUrl &origin, const QString &text) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &text) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &text, const QString &value, QString *result) override;

private:
    void newDocument(const QUrl &url);
    bool mayShowDialog();
    void dialogClosed();

    RequestHandler m_onRequest;
    NewWindowHandler m_onNewWindow;
    int m_dialogsInARow = 0;
    bool m_silenced = false; // until the page is left
    QUrl m_document;         // the address of the shown document
    QElapsedTimer m_sinceLastDialog;
};

} // namespace tk
