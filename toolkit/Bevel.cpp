/*
 * Draws the bevel one ring at a time, each ring one pixel wide. After each ring the rectangle
 * shrinks by one pixel on every side, so the result is the area left inside the edge.
 */
#include "toolkit/Bevel.h"

namespace tk {

QRect DrawBevel(QPainter &painter, QRect rect, BevelStyle style, int width)
{
    if (style == BevelStyle::None)
        return rect;
    const QColor light(255, 255, 255);
    const QColor shadow(160, 160, 160);
    // Lowered swaps the two colours, so the light edge falls on the bottom and right.
    const QColor topLeft = style == BevelStyle::Raised ? light : shadow;
    const QColor bottomRight = style == BevelStyle::Raised ? shadow : light;
    // Example: a 10 x 10 rect with width 2 returns the inner 6 x 6. Space draws nothing but still
    // shrinks the rectangle, and a width of 0 returns the rectangle unchanged.
    for (int i = 0; i < width; ++i) {
        if (style != BevelStyle::Space) {
            painter.setPen(topLeft);
            painter.drawLine(rect.topLeft(), rect.topRight());
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            painter.drawLine(rect.topRight(), rect.bottomRight());
        }
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}

} // namespace tk
