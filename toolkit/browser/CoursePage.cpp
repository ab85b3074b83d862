#include "toolkit/browser/CoursePage.h"

#include <QTimer>
#include <QWebEngineProfile>

namespace tk {

namespace {

constexpr qint64 kDialogGapMs = 1000;

// The page a link with target=_blank (or window.open) is given. It never
// shows anything: its first navigation request is handed to the course page
// as a navigation of its own, refused here, and the catcher goes away.
class NewWindowCatcher : public QWebEnginePage {
public:
    NewWindowCatcher(QWebEngineProfile *profile, CoursePage::NewWindowHandler onUrl, QObject *parent)
        : QWebEnginePage(profile, parent), m_onUrl(std::move(onUrl))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && m_onUrl) {
            // Handed on from the event loop: no load may start from here.
            auto onUrl = std::move(m_onUrl);
            m_onUrl = nullptr;
            QTimer::singleShot(0, parent(), [onUrl, url] { onUrl(url); });
            deleteLater();
        }
        return false;
    }

private:
    CoursePage::NewWindowHandler m_onUrl;
};

} // namespace

CoursePage::CoursePage(RequestHandler onRequest, NewWindowHandler onNewWindow, QObject *parent)
    : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent), m_onRequest(std::move(onRequest)),
      m_onNewWindow(std::move(onNewWindow))
{
    // A new document may speak again; the one being left stays silenced
    // until it is gone (an anchor of it is no new document).
    connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        if (url.adjusted(QUrl::RemoveFragment) != m_document)
            newDocument(url);
    });
    connect(this, &QWebEnginePage::renderProcessTerminated, this, [this] { newDocument(QUrl()); });
}

void CoursePage::newDocument(const QUrl &url)
{
    m_document = url.adjusted(QUrl::RemoveFragment);
    m_dialogsInARow = 0;
    m_silenced = false;
}

bool CoursePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    m_onRequest(url, type, isMainFrame);
    return true;
}

// The course book has one browser per screen and no tabs: a new window is
// one navigation of this browser, in its history like any followed link.
QWebEnginePage *CoursePage::createWindow(WebWindowType)
{
    return new NewWindowCatcher(profile(), m_onNewWindow, this);
}

bool CoursePage::mayShowDialog()
{
    if (m_silenced || (isOnScreen && !isOnScreen()))
        return false;
    if (!m_sinceLastDialog.isValid() || m_sinceLastDialog.elapsed() > kDialogGapMs)
        m_dialogsInARow = 0;
    if (m_dialogsInARow >= DialogsInARow) {
        m_silenced = true;
        return false;
    }
    ++m_dialogsInARow;
    return true;
}

void CoursePage::dialogClosed()
{
    m_sinceLastDialog.start();
}

void CoursePage::javaScriptAlert(const QUrl &origin, const QString &text)
{
    if (!mayShowDialog())
        return;
    QWebEnginePage::javaScriptAlert(origin, text);
    dialogClosed();
}

bool CoursePage::javaScriptConfirm(const QUrl &origin, const QString &text)
{
    if (!mayShowDialog())
        return false;
    const bool answer = QWebEnginePage::javaScriptConfirm(origin, text);
    dialogClosed();
    return answer;
}

bool CoursePage::javaScriptPrompt(const QUrl &origin, const QString &text, const QString &value, QString *result)
{
    if (!mayShowDialog())
        return false;
    const bool answer = QWebEnginePage::javaScriptPrompt(origin, text, value, result);
    dialogClosed();
    return answer;
}

} // namespace tk
