/*
 * Draws the button icons in code. glyphShape builds each outline in a 16 x 16 box from triangles
 * and bars, merged with united, and drawGlyph fills it with antialiasing on a transparent pixmap.
 * mediaButtonIcon makes two pixmaps from one shape: a coloured one for the normal state, and a
 * grey one over a white shadow for the disabled state.
 */
#include "toolkit/media/MediaButtonGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tk {
namespace {

constexpr int GlyphSize = 16;

QPainterPath triangleRight(qreal left, qreal top, qreal width, qreal height)
{
    QPainterPath path;
    path.moveTo(left, top);
    path.lineTo(left + width, top + height / 2);
    path.lineTo(left, top + height);
    path.closeSubpath();
    return path;
}

QPainterPath triangleLeft(qreal left, qreal top, qreal width, qreal height)
{
    QPainterPath path;
    path.moveTo(left + width, top);
    path.lineTo(left, top + height / 2);
    path.lineTo(left + width, top + height);
    path.closeSubpath();
    return path;
}

QPainterPath bar(qreal left, qreal top, qreal width, qreal height)
{
    QPainterPath path;
    path.addRect(left, top, width, height);
    return path;
}

// The outline of each glyph in a 16 x 16 box.
QPainterPath glyphShape(MediaButton button)
{
    QPainterPath path;
    switch (button) {
    case MediaButton::Play:
        path = triangleRight(4, 3, 8, 10);
        break;
    case MediaButton::Pause:
        path = bar(4, 3, 3, 10).united(bar(9, 3, 3, 10));
        break;
    case MediaButton::Stop:
        path = bar(4, 4, 8, 8);
        break;
    case MediaButton::Next:
        // Two 5-wide triangles meet at x = 7, then a bar runs from 12 to 14: the glyph spans x 2
        // to 14, the mirror image of Previous.
        path = triangleRight(2, 3, 5, 10).united(triangleRight(7, 3, 5, 10)).united(bar(12, 3, 2, 10));
        break;
    case MediaButton::Previous:
        path = bar(2, 3, 2, 10).united(triangleLeft(4, 3, 5, 10)).united(triangleLeft(9, 3, 5, 10));
        break;
    case MediaButton::Step:
        path = triangleRight(4, 4, 6, 8).united(bar(10, 4, 2, 8));
        break;
    case MediaButton::Back:
        path = bar(4, 4, 2, 8).united(triangleLeft(6, 4, 6, 8));
        break;
    case MediaButton::Record:
        path.addEllipse(QRectF(4, 4, 8, 8));
        break;
    case MediaButton::Eject: {
        QPainterPath up;
        up.moveTo(3, 9);
        up.lineTo(8, 3);
        up.lineTo(13, 9);
        up.closeSubpath();
        // The eject arrow is drawn point by point, as the triangle helpers only point sideways;
        // the bar below leaves a 2-pixel gap from 9 to 11.
        path = up.united(bar(3, 11, 10, 2));
        break;
    }
    }
    return path;
}

QColor glyphColour(MediaButton button)
{
    switch (button) {
    case MediaButton::Play:
        return QColor(0, 128, 0);
    case MediaButton::Record:
        return QColor(192, 0, 0);
    default:
        return Qt::black;
    }
}

QPixmap drawGlyph(const QPainterPath &shape, const QColor &colour, const QColor *shadow)
{
    QPixmap pixmap(GlyphSize, GlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The shadow goes first, one pixel right and down, so the grey shape covers all of it but its
    // lower right edge, which gives the embossed look.
    if (shadow)
        painter.fillPath(shape.translated(1, 1), *shadow);
    painter.fillPath(shape, colour);
    return pixmap;
}

} // namespace

QIcon mediaButtonIcon(MediaButton button)
{
    const QPainterPath shape = glyphShape(button);
    const QColor highlight = Qt::white;
    QIcon icon;
    icon.addPixmap(drawGlyph(shape, glyphColour(button), nullptr), QIcon::Normal);
    // Every disabled glyph is the same grey over the white shadow, whatever glyphColour gives that
    // button.
    icon.addPixmap(drawGlyph(shape, QColor(128, 128, 128), &highlight), QIcon::Disabled);
    return icon;
}

} // namespace tk
