/*
 * Watches a widget until its first paint. It then removes itself, schedules the callback on a
 * single-shot timer tied to the widget, and deletes itself.
 */
#include "toolkit/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tk {

namespace {

class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(int delayMs, std::function<void()> then, QObject *parent)
        : QObject(parent), m_delayMs(delayMs), m_then(std::move(then))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Returning false lets the paint go on. Because the widget is the timer's context, the
            // callback does not run if the widget is destroyed first.
            QTimer::singleShot(m_delayMs, watched, m_then);
            // Deleted later because the filter is still inside its own eventFilter.
            deleteLater();
        }
        return false;
    }

private:
    int m_delayMs;
    std::function<void()> m_then;
};

} // namespace

void AfterFirstPaint(QWidget *widget, int delayMs, std::function<void()> then)
{
    // The watcher is a child of the widget, so it goes with the widget if no paint ever comes.
    widget->installEventFilter(new FirstPaintWatcher(delayMs, std::move(then), widget));
}

} // namespace tk
