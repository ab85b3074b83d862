#include "toolkit/browser/engine/PageCover.h"
#include "toolkit/browser/engine/NavigationEvents.h"
#include "toolkit/browser/engine/ViewDrawing.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace tk {

namespace {

// Tries while waiting for a loaded page's first frame, one per event loop
// turn of about a frame; then the page is uncovered all the same.
constexpr int kPaintTries = 120;
constexpr int kPaintPollMs = 16;
// Once the renderer has run the page's frames, how long the view's own
// widget may take to draw one of them before the page is uncovered all the
// same (a page that is all of the blank page's colour draws nothing else).
constexpr int kDrawnWaitMs = 300;

// A page is on the screen once a few animation frames have run in it: the
// first frames are drawn by the renderer before the view has them. Asked in
// the scripts' isolated world, so the page's own globals are not touched.
const QString kPaintedProbe =
    QStringLiteral("window.__frames === undefined && (window.__frames = 0,"
                   " (function tick() { if (window.__frames++ < 2) requestAnimationFrame(tick); })());"
                   " window.__frames > 2");

} // namespace

PageCover::PageCover(QWebEngineView *view, QWidget *host)
    : QWidget(host), m_view(view), m_message(new QLabel(QString::fromUtf8(RendererEndedText), this)),
      m_deadline(new QTimer(this)), m_drawing(new ViewDrawing(view))
{
    setAutoFillBackground(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    QFont messageFont = m_message->font();
    messageFont.setPixelSize(16);
    m_message->setFont(messageFont);
    m_message->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addWidget(m_message);
    m_deadline->setSingleShot(true);
    m_deadline->setInterval(AtMostMs);
    connect(m_deadline, &QTimer::timeout, this, [this] { deadlinePassed(); });
    setCovered(true);
}

void PageCover::pageAsked(const QUrl &target)
{
    m_message->hide();
    if (!IsBlank(target))
        m_deadline->start();
}

void PageCover::pageLoaded()
{
    m_drawing->attach(); // the view's widget exists once a page has loaded
    if (!IsBlank(m_view->url()))
        uncoverOncePainted(0);
}

void PageCover::hostShown()
{
    if (m_uncoverWhenShown) {
        m_uncoverWhenShown = false;
        uncoverOncePainted(0);
    } else if (m_view->page()->isLoading()) {
        m_deadline->start(); // a page loading while hidden may be slow
    }
}

// Out of memory, a crash, killed from outside: the page is gone, which the
// student is told where it was.
void PageCover::rendererEnded()
{
    setCovered(true);
    m_message->show();
}

void PageCover::setCovered(bool covered)
{
    ++m_paintCheck; // an uncovering still under way is void
    m_drawing->cancel();
    m_uncoverWhenShown = false;
    m_deadline->stop();
    m_message->hide();
    setVisible(covered);
    if (covered)
        raise();
}

// A page asked for AtMostMs ago is still covered: it is slow or huge, and
// shows what it has so far.
void PageCover::deadlinePassed()
{
    if (parentWidget()->isVisible() && !isHidden() && m_message->isHidden())
        setCovered(false);
}

// A hidden page draws no frames: it is uncovered once shown and painted.
void PageCover::uncoverOncePainted(int tries)
{
    if (!m_view->isVisible()) {
        m_uncoverWhenShown = true;
        return;
    }
    const int check = ++m_paintCheck;
    m_view->page()->runJavaScript(kPaintedProbe, QWebEngineScript::ApplicationWorld,
                                  [this, check, tries](const QVariant &painted) {
                                      if (check != m_paintCheck)
                                          return;
                                      if (tries >= kPaintTries)
                                          setCovered(false);
                                      else if (painted.toBool())
                                          uncoverOnceDrawn(check, true);
                                      else
                                          QTimer::singleShot(kPaintPollMs, this, [this, check, tries] {
                                              if (check == m_paintCheck)
                                                  uncoverOncePainted(tries + 1);
                                          });
                                  });
}

// The page's frames reach the screen through the view's own widget, which
// draws them later: on a view's first showing it may still show the blank
// page's white when the page has run its frames. The cover stays until that
// widget has drawn something other than the blank.
void PageCover::uncoverOnceDrawn(int check, bool first)
{
    if (m_drawing->showsMoreThan(m_view->page()->backgroundColor())) {
        setCovered(false);
        return;
    }
    if (first)
        QTimer::singleShot(kDrawnWaitMs, this, [this, check] {
            if (check == m_paintCheck)
                setCovered(false);
        });
    m_drawing->afterNextRendering([this, check] {
        if (check == m_paintCheck)
            uncoverOnceDrawn(check, false);
    });
}

} // namespace tk
