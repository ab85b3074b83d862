#include "toolkit/browser/engine/WebEngineBrowser.h"
#include "toolkit/base/Exception.h"
#include "toolkit/browser/engine/CoursePage.h"
#include "toolkit/browser/engine/CourseScheme.h"
#include "toolkit/browser/engine/EngineRendering.h"
#include "toolkit/browser/engine/RendererWatch.h"

#include <QPrinter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <memory>

namespace tk {

namespace {

// Keeps every child over its whole area: the view, and above it the cover;
// tells when it is shown.
class BrowserHost : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> onShow;

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (onShow)
            onShow();
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        for (QObject *child : children())
            if (auto *widget = qobject_cast<QWidget *>(child))
                widget->setGeometry(rect());
    }
};

} // namespace

WebEngineBrowser::WebEngineBrowser(QWidget *parent)
    : m_host(new BrowserHost(parent)), m_events([this](const QUrl &url) {
          if (OnBeforeNavigate2)
              OnBeforeNavigate2(url.toString());
      })
{
    static_cast<BrowserHost *>(m_host.data())->onShow = [this] { m_cover->hostShown(); };
    ChooseEngineRendering(); // before the engine starts
    RegisterCourseScheme();  // before the engine's profile exists
    InstallCourseScheme();

    m_view = new QWebEngineView(m_host);
    m_page = new CoursePage(
        [this](const QUrl &url, int type, bool isMainFrame) { m_events.onRequest(url, type, isMainFrame); },
        [this](const QUrl &url) { Navigate(url); }, [this](const QUrl &url) { m_events.onFrameAnchor(url); }, m_view);
    m_page->isOnScreen = [this] { return m_view->isVisible(); };
    m_page->settings()->setDefaultTextEncoding(QString::fromLatin1(DefaultTextEncoding));
    m_view->setPage(m_page);
    QObject::connect(m_page, &QWebEnginePage::urlChanged, m_page,
                     [this](const QUrl &url) { m_events.onMainFrameUrl(url); });
    QObject::connect(m_page, &QWebEnginePage::loadFinished, m_page, [this] { onLoadFinished(); });
    m_watch = new RendererWatch(
        m_page, [this] { m_cover->rendererEnded(); },
        [this](const QUrl &target, bool back) { startOwnAgain(target, back); });
    m_cover = new PageCover(m_view, m_host);
    m_host->setFocusProxy(m_view);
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
    if (m_loadedAnything)
        return;
    m_loadedAnything = true;
    m_forgetWarmUp = true;
    startOwnLoad(BlankPage());
}

void WebEngineBrowser::Navigate(const Path &folder, const QString &pageLiteral)
{
    Navigate(pageLiteral.isEmpty() ? QUrl() : CourseUrl(folder, pageLiteral));
}

void WebEngineBrowser::Navigate(const QUrl &address)
{
    const QUrl target = address.isEmpty() ? BlankPage() : address;
    m_events.ownNavigate(target);
    beginOwnNavigation(target, false);
    if (IsBlank(target))
        m_cover->cover();
    callEngine([this, target] { startOwnLoad(target); });
}

void WebEngineBrowser::GoBack()
{
    if (!m_view || !m_view->history()->canGoBack())
        throw Exception(QStringLiteral("Unspecified error"));
    const QUrl target = m_view->history()->backItem().url();
    m_events.ownBack(target);
    beginOwnNavigation(target, true);
    callEngine([this] { startOwnBack(); });
}

// What every navigation the browser is asked for does once its event is
// raised: the student's new visit begins, a message about the page being
// left goes, and the page being left is watched.
void WebEngineBrowser::beginOwnNavigation(const QUrl &target, bool back)
{
    m_page->newVisit();
    m_cover->pageAsked(target);
    m_watch->leaving(target, back);
}

void WebEngineBrowser::SetZoomFactor(double factor)
{
    m_view->setZoomFactor(factor);
}

double WebEngineBrowser::ZoomFactor() const
{
    return m_view->zoomFactor();
}

void WebEngineBrowser::FindText(const QString &text, bool backward, const FoundHandler &found)
{
    m_page->findText(text, backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags(),
                     [found](const QWebEngineFindTextResult &result) {
                         if (found)
                             found(result.numberOfMatches(), result.activeMatch());
                     });
}

// A PDF file is made by the engine itself, with the page's text as text;
// a printer gets the engine's pictures of the pages.
void WebEngineBrowser::Print(QPrinter *printer, const std::function<void(bool ok)> &done)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto finished = [connection, done](bool ok) {
        QObject::disconnect(*connection);
        done(ok);
    };
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        *connection = QObject::connect(m_page, &QWebEnginePage::pdfPrintingFinished, m_page,
                                       [finished](const QString &, bool ok) { finished(ok); });
        m_page->printToPdf(printer->outputFileName(), printer->pageLayout(), printer->pageRanges());
    } else {
        *connection = QObject::connect(m_view, &QWebEngineView::printFinished, m_view, finished);
        m_view->print(printer);
    }
}

QString WebEngineBrowser::Title() const
{
    return m_view->title();
}

void WebEngineBrowser::startOwnLoad(const QUrl &url)
{
    m_loadedAnything = true;
    m_events.ownLoadStarting(url);
    m_view->load(url);
}

void WebEngineBrowser::startOwnBack()
{
    if (!m_view->history()->canGoBack())
        return;
    m_events.ownBackStarting(m_view->history()->backItem().url(), m_view->url());
    m_view->back();
}

// The navigation's event was raised when it was asked for.
void WebEngineBrowser::startOwnAgain(const QUrl &target, bool back)
{
    const QWebEngineHistory *history = m_view->history();
    if (back && history->canGoBack() && history->backItem().url() == target)
        startOwnBack();
    else
        startOwnLoad(target);
}

void WebEngineBrowser::callEngine(const std::function<void()> &call)
{
    if (m_events.insideEngineRequest())
        QTimer::singleShot(0, m_view, call);
    else
        call();
}

void WebEngineBrowser::onLoadFinished()
{
    // The engine makes the widget that takes the page's keys only with the
    // page: focus given to the browser before then is handed on to it, and
    // its screen, shown meanwhile, is made the active window for the keys.
    QWidget *window = m_host->window();
    const QWidget *focused = window->focusWidget();
    if (focused && (focused == m_host || m_host->isAncestorOf(focused))) {
        if (focused != m_view->focusProxy())
            m_view->setFocus();
        if (window->isVisible() && !window->isActiveWindow())
            window->activateWindow();
    }
    if (m_forgetWarmUp && !IsBlank(m_view->url())) {
        m_forgetWarmUp = false;
        m_view->history()->clear();
    }
    m_cover->pageLoaded();
}

} // namespace tk
