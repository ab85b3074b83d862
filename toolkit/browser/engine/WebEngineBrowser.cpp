#include "toolkit/browser/engine/WebEngineBrowser.h"
#include "toolkit/base/Exception.h"
#include "toolkit/browser/engine/CoursePage.h"
#include "toolkit/browser/engine/CourseScheme.h"
#include "toolkit/browser/engine/EngineRendering.h"
#include "toolkit/browser/engine/ViewDrawing.h"

#include <QLabel>
#include <QPrinter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <csignal>
#include <cstdio>
#include <memory>

namespace tk {

namespace {

const QString kBlankPage = QStringLiteral("about:blank");

// Tries while waiting for a loaded page's first frame, one per event loop
// turn of about a frame; then the page is uncovered all the same.
constexpr int kPaintTries = 120;
constexpr int kPaintPollMs = 16;
// Once the renderer has run the page's frames, how long the view's own
// widget may take to draw one of them before the page is uncovered all the
// same (a page that is all of the blank page's colour draws nothing else).
constexpr int kDrawnWaitMs = 300;
// Periods of RendererAnswerMs a navigation away from a page is watched.
constexpr int kRendererChecks = 5;

// A page is on the screen once a few animation frames have run in it: the
// first frames are drawn by the renderer before the view has them. Asked in
// the scripts' isolated world, so the page's own globals are not touched.
const QString kPaintedProbe =
    QStringLiteral("window.__frames === undefined && (window.__frames = 0,"
                   " (function tick() { if (window.__frames++ < 2) requestAnimationFrame(tick); })());"
                   " window.__frames > 2");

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

bool isBlank(const QUrl &url)
{
    return url.isEmpty() || url == QUrl(kBlankPage);
}

} // namespace

WebEngineBrowser::WebEngineBrowser(QWidget *parent) : m_host(new BrowserHost(parent))
{
    static_cast<BrowserHost *>(m_host.data())->onShow = [this] {
        if (m_uncoverWhenShown) {
            m_uncoverWhenShown = false;
            uncoverOncePainted(0);
        } else if (m_page->isLoading()) {
            m_coverDeadline->start(); // a page loading while hidden may be slow
        }
    };
    ChooseEngineRendering(); // before the engine starts
    RegisterCourseScheme();  // before the engine's profile exists
    InstallCourseScheme();

    m_view = new QWebEngineView(m_host);
    m_page = new CoursePage(
        [this](const QUrl &url, int type, bool isMainFrame) { onNavigationRequest(url, type, isMainFrame); },
        [this](const QUrl &url) { Navigate(url); }, [this](const QUrl &url) { onFrameAnchor(url); }, m_view);
    m_page->isOnScreen = [this] { return m_view->isVisible(); };
    m_page->settings()->setDefaultTextEncoding(QString::fromLatin1(DefaultTextEncoding));
    m_view->setPage(m_page);
    m_drawing = new ViewDrawing(m_view);
    QObject::connect(m_page, &QWebEnginePage::urlChanged, m_page, [this](const QUrl &url) { onMainFrameUrl(url); });
    QObject::connect(m_page, &QWebEnginePage::loadFinished, m_page, [this] { onLoadFinished(); });
    QObject::connect(m_page, &QWebEnginePage::renderProcessTerminated, m_page, [this] { onRendererEnded(); });

    m_cover = new QWidget(m_host);
    m_cover->setAutoFillBackground(true);
    m_message = new QLabel(QString::fromUtf8(RendererEndedText), m_cover);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    QFont messageFont = m_message->font();
    messageFont.setPixelSize(16);
    m_message->setFont(messageFont);
    m_message->hide();
    auto *coverLayout = new QVBoxLayout(m_cover);
    coverLayout->setContentsMargins(40, 40, 40, 40);
    coverLayout->addWidget(m_message);
    m_coverDeadline = new QTimer(m_cover);
    m_coverDeadline->setSingleShot(true);
    m_coverDeadline->setInterval(CoverAtMostMs);
    QObject::connect(m_coverDeadline, &QTimer::timeout, m_cover, [this] { onCoverDeadline(); });
    m_host->setFocusProxy(m_view);
    setCovered(true);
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
    startOwnLoad(QUrl(kBlankPage));
}

void WebEngineBrowser::Navigate(const Path &folder, const QString &pageLiteral)
{
    Navigate(pageLiteral.isEmpty() ? QUrl() : CourseUrl(folder, pageLiteral));
}

void WebEngineBrowser::Navigate(const QUrl &address)
{
    const QUrl target = address.isEmpty() ? QUrl(kBlankPage) : address;
    raiseEvent(target);
    m_ownBacksPending = 0; // a new navigation replaces a back still under way
    beginOwnNavigation(target, false);
    if (isBlank(target))
        setCovered(true);
    callEngine([this, target] { startOwnLoad(target); });
}

void WebEngineBrowser::GoBack()
{
    if (!m_view || !m_view->history()->canGoBack())
        throw Exception(QStringLiteral("Unspecified error"));
    const QUrl target = m_view->history()->backItem().url();
    raiseEvent(target);
    beginOwnNavigation(target, true);
    callEngine([this] { startOwnBack(); });
}

// What every navigation the browser is asked for does once its event is
// raised: the student's new visit begins, a message about the page being
// left goes, and the page being left is watched.
void WebEngineBrowser::beginOwnNavigation(const QUrl &target, bool back)
{
    m_page->newVisit();
    m_message->hide();
    if (!isBlank(target))
        m_coverDeadline->start();
    watchRendererOnLeaving();
    m_lastOwnTarget = target;
    m_lastOwnWasBack = back;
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
    ++m_ownLoadsPending;
    m_raisedMainUrl = url;
    m_view->load(url);
}

void WebEngineBrowser::startOwnBack()
{
    if (!m_view->history()->canGoBack())
        return;
    ++m_ownBacksPending;
    m_ownBackTarget = m_view->history()->backItem().url();
    // A back inside a frame keeps the main frame's address.
    if (m_ownBackTarget != m_view->url())
        m_raisedMainUrl = m_ownBackTarget;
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
    if (type == QWebEnginePage::NavigationTypeBackForward && m_ownBacksPending > 0) {
        --m_ownBacksPending; // our own GoBack (of the page or of a frame), raised already
        return;
    }
    if (isMainFrame)
        m_raisedMainUrl = url;
    raiseFromEngine(url);
}

void WebEngineBrowser::onMainFrameUrl(const QUrl &url)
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
    if (!isBlank(previous) && url != previous
        && url.adjusted(QUrl::RemoveFragment) == previous.adjusted(QUrl::RemoveFragment))
        raiseFromEngine(url);
}

void WebEngineBrowser::onFrameAnchor(const QUrl &url)
{
    if (m_ownBacksPending > 0) {
        --m_ownBacksPending; // our own GoBack to another anchor of a frame
        return;
    }
    raiseFromEngine(url);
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
    m_drawing->attach(); // the view's widget exists once a page has loaded
    if (isBlank(m_view->url()))
        return;
    if (m_forgetWarmUp) {
        m_forgetWarmUp = false;
        m_view->history()->clear();
    }
    uncoverOncePainted(0);
}

void WebEngineBrowser::raiseEvent(const QUrl &url)
{
    if (OnBeforeNavigate2)
        OnBeforeNavigate2(url.toString());
}

void WebEngineBrowser::raiseFromEngine(const QUrl &url)
{
    const bool wasInside = m_insideEngineRequest;
    m_insideEngineRequest = true;
    try {
        raiseEvent(url);
    } catch (const std::exception &error) {
        // Nothing may unwind through the engine; the navigation goes on.
        std::fprintf(stderr, "%s\n", error.what());
    } catch (...) {
        std::fputs("before-navigate handler failed\n", stderr);
    }
    m_insideEngineRequest = wasInside;
}

// While the browser leaves a page, its renderer must answer a trivial
// script within RendererAnswerMs, again each period until the navigation is
// done (a page may start its endless script just after an answer). A
// renderer caught in an endless script never answers and would keep every
// later page of its process from showing: it is ended, and the navigation is
// made again in a new one (onRendererEnded).
void WebEngineBrowser::watchRendererOnLeaving()
{
    checkRenderer(++m_leaving, kRendererChecks);
}

void WebEngineBrowser::checkRenderer(int leaving, int checksLeft)
{
    const qint64 pid = m_page->renderProcessPid();
    if (leaving != m_leaving || checksLeft <= 0 || pid <= 0)
        return;
    auto answered = std::make_shared<bool>(false);
    m_page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                          [answered](const QVariant &) { *answered = true; });
    QTimer::singleShot(RendererAnswerMs, m_page, [this, answered, pid, leaving, checksLeft] {
        if (leaving != m_leaving || m_page->renderProcessPid() != pid)
            return;
        if (*answered) {
            const bool arrived = m_view->url() == m_lastOwnTarget && !m_page->isLoading();
            if (!arrived)
                checkRenderer(leaving, checksLeft - 1);
            return;
        }
        m_endedRenderer = true;
        ::kill(pid_t(pid), SIGKILL);
    });
}

void WebEngineBrowser::onRendererEnded()
{
    if (!m_endedRenderer) {
        // Out of memory, a crash, killed from outside: the page is gone,
        // which the student is told where it was. The next navigation
        // starts a new renderer.
        setCovered(true);
        m_message->show();
        return;
    }
    m_endedRenderer = false;
    // The navigation's event was raised when it was asked for.
    if (m_lastOwnWasBack && m_view->history()->canGoBack() && m_view->history()->backItem().url() == m_lastOwnTarget)
        startOwnBack();
    else
        startOwnLoad(m_lastOwnTarget);
}

void WebEngineBrowser::setCovered(bool covered)
{
    ++m_paintCheck; // an uncovering still under way is void
    m_drawing->cancel();
    m_uncoverWhenShown = false;
    m_coverDeadline->stop();
    m_message->hide();
    m_cover->setVisible(covered);
    if (covered)
        m_cover->raise();
}

// A page asked for CoverAtMostMs ago is still covered: it is slow or huge,
// and shows what it has so far.
void WebEngineBrowser::onCoverDeadline()
{
    if (m_host->isVisible() && !m_cover->isHidden() && m_message->isHidden())
        setCovered(false);
}

// A hidden page draws no frames: it is uncovered once shown and painted.
void WebEngineBrowser::uncoverOncePainted(int tries)
{
    if (!m_view->isVisible()) {
        m_uncoverWhenShown = true;
        return;
    }
    const int check = ++m_paintCheck;
    m_page->runJavaScript(kPaintedProbe, QWebEngineScript::ApplicationWorld,
                          [this, check, tries](const QVariant &painted) {
                              if (check != m_paintCheck)
                                  return;
                              if (tries >= kPaintTries)
                                  setCovered(false);
                              else if (painted.toBool())
                                  uncoverOnceDrawn(check, true);
                              else
                                  QTimer::singleShot(kPaintPollMs, m_page, [this, check, tries] {
                                      if (check == m_paintCheck)
                                          uncoverOncePainted(tries + 1);
                                  });
                          });
}

// The page's frames reach the screen through the view's own widget, which
// draws them later (ViewDrawing.h): on a view's first showing it may still
// show the blank page's white when the page has run its frames. The cover
// stays until that widget has drawn something other than the blank.
void WebEngineBrowser::uncoverOnceDrawn(int check, bool first)
{
    if (m_drawing->showsMoreThan(m_page->backgroundColor())) {
        setCovered(false);
        return;
    }
    if (first)
        QTimer::singleShot(kDrawnWaitMs, m_page, [this, check] {
            if (check == m_paintCheck)
                setCovered(false);
        });
    m_drawing->afterNextRendering([this, check] {
        if (check == m_paintCheck)
            uncoverOnceDrawn(check, false);
    });
}

} // namespace tk
