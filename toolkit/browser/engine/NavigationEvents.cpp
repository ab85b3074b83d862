#include "toolkit/browser/engine/NavigationEvents.h"

#include <QWebEnginePage>
#include <cstdio>

namespace tk {

QUrl BlankPage()
{
    return QUrl(QStringLiteral("about:blank"));
}

bool IsBlank(const QUrl &url)
{
    return url.isEmpty() || url == BlankPage();
}

void NavigationEvents::ownNavigate(const QUrl &target)
{
    m_raise(target);
    m_ownBacksPending = 0;
}

void NavigationEvents::ownBack(const QUrl &target)
{
    m_raise(target);
}

void NavigationEvents::ownLoadStarting(const QUrl &url)
{
    ++m_ownLoadsPending;
    m_raisedMainUrl = url;
}

void NavigationEvents::ownBackStarting(const QUrl &target, const QUrl &shown)
{
    ++m_ownBacksPending;
    m_ownBackTarget = target;
    // A back inside a frame keeps the main frame's address.
    if (target != shown)
        m_raisedMainUrl = target;
}

void NavigationEvents::onRequest(const QUrl &url, int type, bool isMainFrame)
{
    if (isMainFrame && type == QWebEnginePage::NavigationTypeTyped && m_ownLoadsPending > 0) {
        --m_ownLoadsPending; // our own load, raised already
        return;
    }
    if (type == QWebEnginePage::NavigationTypeBackForward && m_ownBacksPending > 0) {
        --m_ownBacksPending; // our own back (of the page or of a frame), raised already
        return;
    }
    if (isMainFrame)
        m_raisedMainUrl = url;
    raiseFromEngine(url);
}

void NavigationEvents::onMainFrameUrl(const QUrl &url)
{
    const QUrl previous = m_shownUrl;
    m_shownUrl = url;
    // A history move changes the shown address only when it is done, after
    // the engine would have reported it.
    if (m_ownBacksPending > 0 && url == m_ownBackTarget)
        m_ownBacksPending = 0;
    if (url == m_raisedMainUrl) {
        m_raisedMainUrl.clear();
        return;
    }
    // A move to another anchor of the shown document, which the engine
    // reports nowhere else.
    if (!IsBlank(previous) && url != previous
        && url.adjusted(QUrl::RemoveFragment) == previous.adjusted(QUrl::RemoveFragment))
        raiseFromEngine(url);
}

void NavigationEvents::onFrameAnchor(const QUrl &url)
{
    if (m_ownBacksPending > 0) {
        --m_ownBacksPending; // our own back to another anchor of a frame
        return;
    }
    raiseFromEngine(url);
}

void NavigationEvents::raiseFromEngine(const QUrl &url)
{
    const bool wasInside = m_insideEngineRequest;
    m_insideEngineRequest = true;
    try {
        m_raise(url);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
    } catch (...) {
        std::fputs("before-navigate handler failed\n", stderr);
    }
    m_insideEngineRequest = wasInside;
}

} // namespace tk
