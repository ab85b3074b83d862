#include "toolkit/browser/WebEngineBrowser.h"
#include "toolkit/Exception.h"
#include "toolkit/browser/FirstShowHost.h"

#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cstdio>

namespace tk {

namespace {

const QString kBlankPage = QStringLiteral("about:blank");

// The page reports every navigation request to the browser and lets each one
// go ahead. Nothing here loads, stops or deletes anything: the engine does
// not allow it from inside acceptNavigationRequest.
class NavigationPage : public QWebEnginePage {
public:
    using RequestHandler = std::function<void(const QUrl &, int type, bool isMainFrame)>;

    NavigationPage(RequestHandler onRequest, QObject *parent)
        : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent), m_onRequest(std::move(onRequest))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        m_onRequest(url, type, isMainFrame);
        return true;
    }

    // A link that asks for a new window opens in this page: the engine then
    // navigates this page to it as an ordinary followed link.
    QWebEnginePage *createWindow(WebWindowType) override { return this; }

    // What the pages' scripts write to their console (and the engine's own
    // error pages) is no message of the course book's.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

private:
    RequestHandler m_onRequest;
};


} // namespace

// The view is created the first time the widget is shown, so the engine
// starts only when a page is to be seen.
WebEngineBrowser::WebEngineBrowser(QWidget *parent)
    : m_host(new FirstShowHost([this] { ensureView(); }, parent))
{
}

WebEngineBrowser::~WebEngineBrowser()
{
    // The page calls back into this object; it goes with the widget.
    delete m_host.data();
}

QWidget *WebEngineBrowser::widget()
{
    return m_host;
}

QWebEngineView *WebEngineBrowser::view() const
{
    return m_view;
}

void WebEngineBrowser::warmUp()
{
    ensureView();
}

void WebEngineBrowser::Navigate(const QUrl &url)
{
    const QUrl target = url.isEmpty() ? QUrl(kBlankPage) : url;
    raise(target);
    m_ownBacksPending = 0; // a new navigation replaces a back still under way
    if (!m_view) {
        m_deferredUrl = target;
        m_hasDeferredUrl = true;
        return;
    }
    callEngine([this, target] { startOwnLoad(target); });
}

void WebEngineBrowser::GoBack()
{
    if (!m_view || !m_view->history()->canGoBack())
        throw Exception(QStringLiteral("Unspecified error"));
    raise(m_view->history()->backItem().url());
    callEngine([this] { startOwnBack(); });
}

void WebEngineBrowser::ensureView()
{
    if (m_view || !m_host)
        return;
    m_view = new QWebEngineView(m_host);
    auto *page = new NavigationPage(
        [this](const QUrl &url, int type, bool isMainFrame) { onNavigationRequest(url, type, isMainFrame); },
        m_view);
    page->settings()->setDefaultTextEncoding(QString::fromLatin1(DefaultTextEncoding));
    m_view->setPage(page);
    QObject::connect(page, &QWebEnginePage::urlChanged, page, [this](const QUrl &url) { onMainFrameUrl(url); });

    m_host->layout()->addWidget(m_view);
    m_host->setFocusProxy(m_view);
    m_view->show();

    if (m_hasDeferredUrl) {
        m_hasDeferredUrl = false;
        startOwnLoad(m_deferredUrl);
    }
}

void WebEngineBrowser::startOwnLoad(const QUrl &url)
{
    if (!m_view)
        return;
    ++m_ownLoadsPending;
    m_view->load(url);
}

void WebEngineBrowser::startOwnBack()
{
    if (!m_view || !m_view->history()->canGoBack())
        return;
    ++m_ownBacksPending;
    m_ownBackTarget = m_view->history()->backItem().url();
    m_view->back();
}

void WebEngineBrowser::callEngine(const std::function<void()> &call)
{
    if (m_insideEngineRequest)
        QTimer::singleShot(0, m_view, call);
    else
        call();
}

void WebEngineBrowser::onNavigationRequest(const QUrl &url, int type, bool isMainFrame)
{
    if (isMainFrame && type == QWebEnginePage::NavigationTypeTyped && m_ownLoadsPending > 0) {
        --m_ownLoadsPending; // our own Navigate, raised already
        return;
    }
    if (isMainFrame && type == QWebEnginePage::NavigationTypeBackForward && m_ownBacksPending > 0) {
        --m_ownBacksPending; // our own GoBack, raised already
        return;
    }

    const bool wasInside = m_insideEngineRequest;
    m_insideEngineRequest = true;
    try {
        raise(url);
    } catch (const std::exception &error) {
        // Nothing may unwind through the engine; the navigation goes on.
        std::fprintf(stderr, "%s\n", error.what());
    } catch (...) {
        std::fputs("before-navigate handler failed\n", stderr);
    }
    m_insideEngineRequest = wasInside;
}

void WebEngineBrowser::onMainFrameUrl(const QUrl &url)
{
    // A history move changes the shown address only when it is done, after
    // the engine would have reported it.
    if (m_ownBacksPending > 0 && url == m_ownBackTarget)
        m_ownBacksPending = 0;
}

void WebEngineBrowser::raise(const QUrl &url)
{
    if (OnBeforeNavigate2)
        OnBeforeNavigate2(url.toString());
}

} // namespace tk
