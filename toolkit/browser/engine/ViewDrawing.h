#pragma once
// Watches the widget that puts a web engine view on the screen: the engine's
// Qt Quick delegate, the view's focus proxy, made anew with each renderer.
// The renderer's frames reach that widget later, from the event loop, and
// the widget draws the newest one when it next renders; until then it still
// shows what it drew before (on a view's first showing, the white of the
// blank page or of no frame at all).
#include <QColor>
#include <QObject>
#include <QPointer>
#include <functional>

class QQuickWidget;
class QWebEngineView;

namespace tk {

class ViewDrawing : public QObject {
public:
    explicit ViewDrawing(QWebEngineView *view);

    // Watches the view's current widget from now on (once the view has
    // one: after its first load), so that its renderings are known.
    void attach() { widget(); }

    // Whether the widget has rendered since it was last shown, and its
    // picture is not all `blank`. True when the view has no such widget:
    // then there is nothing to check.
    bool showsMoreThan(const QColor &blank);
    // Calls `then` from the event loop after the widget's next rendering,
    // once; replaces a call still waiting.
    void afterNextRendering(std::function<void()> then);
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The view's current widget, watched from now on.
    QQuickWidget *widget();
    void rendered();

    QWebEngineView *m_view;
    QPointer<QQuickWidget> m_widget;
    bool m_renderedSinceShown = false;
    bool m_grabbing = false;
    std::function<void()> m_then;
};

} // namespace tk
