#pragma once
#include <functional>

class QWidget;

namespace tk {

// Runs `then` once, `delayMs` after the widget's first paint (0: as soon as
// the event loop is free again, after that paint has been sent to the screen).
void AfterFirstPaint(QWidget *widget, int delayMs, std::function<void()> then);

} // namespace tk
