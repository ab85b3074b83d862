#pragma once
// A key combination of a window: it works wherever the focus lies in the
// window while the window is active, unless the focused control takes the
// keys itself (a text field its editing keys).
#include <QKeySequence>
#include <QList>
#include <functional>

class QWidget;

namespace tk {

// Runs `handler` through the application's guard when one of `keys` is
// pressed in `window`.
void AddShortcut(QWidget *window, const QList<QKeySequence> &keys, const std::function<void()> &handler);

} // namespace tk
