/*
 * Creates an action owned by the window that carries the keys in window scope and runs the handler
 * through RunHandler when triggered.
 */
#include "toolkit/Shortcut.h"
#include "toolkit/HandlerGuard.h"

#include <QAction>
#include <QWidget>

namespace tk {

void AddShortcut(QWidget *window, const QList<QKeySequence> &keys, const std::function<void()> &handler)
{
    auto *action = new QAction(window);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [handler] { RunHandler(handler); });
    window->addAction(action);
}

} // namespace tk
