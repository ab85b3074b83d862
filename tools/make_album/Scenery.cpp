/*
 * Painting helpers for the album's square pictures. Canvas holds a kSide-square white image with
 * an antialiasing, outline-free painter already begun on it. A scene passes that painter to the
 * free functions here, which paint in call order, so later shapes cover earlier ones. Ridge and
 * Peaks only build closed outlines, which FillVertical then paints with a gradient over their
 * height. DrawStars and DrawWater draw the same pattern for the same seed, and Finish comes last.
 */
#include "tools/make_album/Scenery.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace album {

Canvas::Canvas() : image(kSide, kSide, QImage::Format_RGB32)
{
    // image is declared before painter, so it is built and filled white before begin attaches the
    // painter to it.
    image.fill(Qt::white);
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
}

QImage Canvas::Finish()
{
    painter.end();
    return image;
}

void FillSky(QPainter &p, const QColor &top, const QColor &bottom, qreal horizon)
{
    // Only the band above horizon is filled, and the blend spans exactly that band; with horizon
    // 150 on the 300-pixel canvas, the top half goes from the top colour to the bottom one.
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(QRectF(0, 0, kSide, horizon), sky);
}

void DrawSun(QPainter &p, QPointF centre, qreal radius, const QColor &core, const QColor &glow)
{
    // The halo reaches 3.2 times the core radius (14 gives 44.8) and fades to the glow colour at
    // zero alpha; the solid core is painted over it afterwards.
    QRadialGradient halo(centre, radius * 3.2);
    QColor clear = glow;
    clear.setAlpha(0);
    halo.setColorAt(0, glow);
    halo.setColorAt(1, clear);
    p.setBrush(halo);
    p.drawEllipse(centre, radius * 3.2, radius * 3.2);
    p.setBrush(core);
    p.drawEllipse(centre, radius, radius);
}

void DrawCloud(QPainter &p, QPointF c, qreal s, const QColor &colour)
{
    QPainterPath cloud;
    cloud.addEllipse(c + QPointF(-22 * s, 0), 18 * s, 11 * s);
    cloud.addEllipse(c + QPointF(0, -8 * s), 20 * s, 16 * s);
    cloud.addEllipse(c + QPointF(20 * s, -2 * s), 17 * s, 12 * s);
    cloud.addEllipse(c + QPointF(2 * s, 4 * s), 30 * s, 9 * s);
    // QPainterPath fills odd-even by default, which would leave the overlaps as holes; winding
    // fill covers the whole union.
    cloud.setFillRule(Qt::WindingFill);
    p.setBrush(colour);
    p.drawPath(cloud.simplified());
}

void DrawStars(QPainter &p, int count, qreal maxY, int seed)
{
    // next steps a linear congruential state started from seed and returns bits 8 to 23, a value
    // from 0 to 65535, so equal seeds give the same stars.
    quint32 state = quint32(seed) * 2654435761u + 1;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) & 0xFFFF;
    };
    for (int i = 0; i < count; ++i) {
        // Each star takes four draws in this order: x 0..299, y from 0 to maxY minus one, radius
        // 0.5 to 1.4, and alpha 150 to 249; maxY is truncated and used as a modulus, so it must be
        // at least 1.
        const qreal x = next() % kSide;
        const qreal y = next() % int(maxY);
        const qreal r = 0.5 + (next() % 10) / 10.0;
        p.setBrush(QColor(255, 255, 230, 150 + int(next() % 100)));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

QPainterPath Ridge(qreal baseY, qreal amplitude, qreal seed, qreal bottom)
{
    QPainterPath path(QPointF(0, bottom));
    for (int x = 0; x <= kSide; x += 4) {
        // The bracket stays within 0 to 1, so the line runs between baseY minus amplitude and
        // baseY: baseY 175 with amplitude 45 keeps it within y 130 to 175.
        const qreal y = baseY - amplitude * (0.5 + 0.3 * qSin(x * 0.021 + seed) + 0.2 * qSin(x * 0.053 + seed * 2.3));
        path.lineTo(x, y);
    }
    path.lineTo(kSide, bottom);
    path.closeSubpath();
    return path;
}

QPainterPath Peaks(const QList<QPointF> &points, qreal bottom)
{
    // The list must not be empty; the outline drops straight down to bottom under its first and
    // last points.
    QPainterPath path(QPointF(points.first().x(), bottom));
    for (const QPointF &point : points)
        path.lineTo(point);
    path.lineTo(points.last().x(), bottom);
    path.closeSubpath();
    return path;
}

void FillVertical(QPainter &p, const QPainterPath &path, const QColor &top, const QColor &bottom)
{
    const QRectF box = path.boundingRect();
    // The gradient spans the path's own bounding box, so top lands on the path's highest point
    // wherever the path sits.
    QLinearGradient gradient(0, box.top(), 0, box.bottom());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillPath(path, gradient);
}

void DrawWater(QPainter &p, const QRectF &area, const QColor &top, const QColor &bottom, int seed)
{
    QLinearGradient water(0, area.top(), 0, area.bottom());
    water.setColorAt(0, top);
    water.setColorAt(1, bottom);
    p.fillRect(area, water);
    // Light ripples, shorter and fainter towards the horizon.
    quint32 state = quint32(seed) * 747796405u + 7;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) & 0xFFFF;
    };
    for (int i = 0; i < 40; ++i) {
        // depth runs from 0 to 0.999 down the area. It sets y (3 pixels in from each edge), a
        // length of 6 to 28, an alpha of 60 to 140 and a width of 1 to 2, so ripples grow longer
        // and stronger towards the bottom.
        const qreal depth = (next() % 1000) / 1000.0;
        const qreal y = area.top() + 3 + depth * (area.height() - 6);
        const qreal length = 6 + depth * 22;
        const qreal x = area.left() + (next() % int(area.width()));
        p.setPen(QPen(QColor(255, 255, 255, 60 + int(depth * 80)), 1 + depth));
        p.drawLine(QPointF(x, y), QPointF(x + length, y));
    }
    // Puts back the no-outline state that Canvas set up.
    p.setPen(Qt::NoPen);
}

void DrawPine(QPainter &p, QPointF base, qreal h, const QColor &colour)
{
    p.setBrush(QColor(90, 60, 35));
    p.drawRect(QRectF(base.x() - h * 0.04, base.y() - h * 0.15, h * 0.08, h * 0.15));
    p.setBrush(colour);
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers start 0.1h, 0.35h and 0.6h above base, with half-widths 0.42h, 0.32h and 0.22h,
        // and each is 0.45h tall. They are drawn bottom-up, so each covers the one below, and the
        // top apex reaches 1.05h (63 pixels for h 60).
        const qreal bottom = base.y() - h * (0.1 + tier * 0.25);
        const qreal width = h * (0.42 - tier * 0.1);
        QPolygonF layer;
        layer << QPointF(base.x() - width, bottom) << QPointF(base.x() + width, bottom)
              << QPointF(base.x(), bottom - h * 0.45);
        p.drawPolygon(layer);
    }
}

void DrawRoundTree(QPainter &p, QPointF base, qreal h, const QColor &leaves, const QColor &trunk)
{
    p.setBrush(trunk);
    p.drawRect(QRectF(base.x() - h * 0.06, base.y() - h * 0.45, h * 0.12, h * 0.45));
    QRadialGradient crown(base + QPointF(-h * 0.12, -h * 0.75), h * 0.5);
    crown.setColorAt(0, leaves.lighter(135));
    crown.setColorAt(1, leaves.darker(120));
    p.setBrush(crown);
    p.drawEllipse(base + QPointF(0, -h * 0.65), h * 0.32, h * 0.35);
}

void DrawPalm(QPainter &p, QPointF base, qreal h, bool leanRight)
{
    const qreal lean = leanRight ? 1 : -1;
    const QPointF top = base + QPointF(lean * h * 0.25, -h);
    QPainterPath trunk(base + QPointF(-h * 0.04, 0));
    trunk.quadTo(base + QPointF(lean * h * 0.02, -h * 0.5), top + QPointF(-h * 0.02, 0));
    trunk.lineTo(top + QPointF(h * 0.02, 0));
    trunk.quadTo(base + QPointF(lean * h * 0.08, -h * 0.5), base + QPointF(h * 0.04, 0));
    trunk.closeSubpath();
    p.setBrush(QColor(140, 100, 60));
    p.drawPath(trunk);
    p.setBrush(QColor(40, 140, 60));
    for (int i = 0; i < 6; ++i) {
        const qreal angle = qDegreesToRadians(-160.0 + i * 28);
        // Angles run from -160 to -20 degrees. After the 0.12h drop, the outer fronds (sine -0.34)
        // end 0.03h below the crown point and the middle ones (sine about -0.97) end 0.12h above
        // it.
        const QPointF tip = top + QPointF(qCos(angle) * h * 0.45, qSin(angle) * h * 0.25 + h * 0.12);
        QPainterPath leaf(top);
        // Going out with a higher bulge and back with a lower one makes each frond a thin
        // crescent.
        leaf.quadTo(top + (tip - top) * 0.5 + QPointF(0, -h * 0.12), tip);
        leaf.quadTo(top + (tip - top) * 0.5 + QPointF(0, -h * 0.03), top);
        p.drawPath(leaf);
    }
}

void DrawCypress(QPainter &p, QPointF base, qreal h, const QColor &colour)
{
    QLinearGradient shade(base.x() - h * 0.1, 0, base.x() + h * 0.1, 0);
    shade.setColorAt(0, colour.lighter(125));
    shade.setColorAt(1, colour.darker(140));
    p.setBrush(shade);
    p.drawEllipse(QRectF(base.x() - h * 0.1, base.y() - h, h * 0.2, h));
}

} // namespace album
