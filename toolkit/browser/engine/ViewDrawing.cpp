#include "toolkit/browser/engine/ViewDrawing.h"

#include <QEvent>
#include <QImage>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWebEngineView>

namespace tk {

namespace {

// Every this many rows of the picture are compared with the blank.
constexpr int kRowStep = 4;

// Whether the widget's picture, as it would paint now, is all `colour`.
bool showsOnly(QWidget *widget, const QColor &colour)
{
    // grab() paints the widget's last rendered picture; unlike
    // QQuickWidget::grabFramebuffer() it renders nothing, so it takes no
    // frame of the engine away from the screen.
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb blank = colour.rgb() | 0xff000000u;
    for (int y = 0; y < picture.height(); y += kRowStep) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] | 0xff000000u) != blank)
                return false;
    }
    return true;
}

} // namespace

ViewDrawing::ViewDrawing(QWebEngineView *view) : QObject(view), m_view(view)
{
}

QQuickWidget *ViewDrawing::widget()
{
    auto *now = qobject_cast<QQuickWidget *>(m_view->focusProxy());
    if (now == m_widget)
        return now;
    if (m_widget) {
        m_widget->removeEventFilter(this);
        disconnect(m_widget->quickWindow(), nullptr, this, nullptr);
    }
    m_widget = now;
    // Whatever it drew before it was watched is not known.
    m_renderedSinceShown = false;
    if (now) {
        now->installEventFilter(this);
        connect(now->quickWindow(), &QQuickWindow::afterRendering, this, &ViewDrawing::rendered, Qt::DirectConnection);
    }
    return now;
}

bool ViewDrawing::showsMoreThan(const QColor &blank)
{
    QQuickWidget *drawing = widget();
    if (!drawing)
        return true;
    if (!m_renderedSinceShown)
        return false;
    // Through OpenGL the grab renders the widget itself; that rendering
    // answers no waiting call.
    m_grabbing = true;
    const bool only = showsOnly(drawing, blank);
    m_grabbing = false;
    return !only;
}

void ViewDrawing::afterNextRendering(std::function<void()> then)
{
    widget();
    m_then = std::move(then);
}

void ViewDrawing::cancel()
{
    m_then = nullptr;
}

// The widget renders on the UI thread and schedules its paint after that;
// the waiting call follows from the event loop.
void ViewDrawing::rendered()
{
    m_renderedSinceShown = true;
    if (m_then && !m_grabbing)
        QMetaObject::invokeMethod(
            this,
            [this] {
                auto then = std::move(m_then);
                m_then = nullptr;
                if (then)
                    then();
            },
            Qt::QueuedConnection);
}

bool ViewDrawing::eventFilter(QObject *watched, QEvent *event)
{
    // A widget shown again still holds the picture of its last showing.
    if (watched == m_widget && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_renderedSinceShown = false;
    return QObject::eventFilter(watched, event);
}

} // namespace tk
