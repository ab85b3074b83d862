#pragma once
// Three-dimensional edges of panels and buttons: light on the top and left,
// shadow on the bottom and right (the other way round when lowered).
#include <QPainter>
#include <QRect>

namespace tk {

enum class BevelStyle { None, Raised, Lowered, Space };

// Draws `width` rings of the bevel inside `rect`, the outermost on its first
// and last rows and columns, and returns the rectangle left inside them.
QRect DrawBevel(QPainter &painter, QRect rect, BevelStyle style, int width);

} // namespace tk
