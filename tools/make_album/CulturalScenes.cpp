// Cultural attractions: a theatre, a museum with columns, a cathedral.
#include "tools/make_album/Scenery.h"
#include "tools/make_album/Scenes.h"

#include <QLinearGradient>
#include <QtMath>

namespace album {
namespace {

// A row of fluted columns between a base line and an architrave.
void DrawColumns(QPainter &p, qreal left, qreal right, int count, qreal top, qreal bottom, const QColor &stone)
{
    // Each column gets 55% of its slot and is centred in it; Theatre's 52..248 with 8 columns
    // gives a pitch of 24.5, width 13.5 and a first column at x 57.5.
    const qreal pitch = (right - left) / count;
    const qreal width = pitch * 0.55;
    for (int i = 0; i < count; ++i) {
        const qreal x = left + pitch * (i + 0.5) - width / 2;
        // The light band at 35% across the shaft makes it look rounded.
        QLinearGradient shade(x, 0, x + width, 0);
        shade.setColorAt(0, stone.darker(125));
        shade.setColorAt(0.35, stone.lighter(115));
        shade.setColorAt(1, stone.darker(145));
        p.setBrush(shade);
        p.drawRect(QRectF(x, top, width, bottom - top));
        p.setBrush(stone.lighter(105));
        // The capital and base overhang the shaft by 3 pixels on each side.
        p.drawRect(QRectF(x - 3, top - 4, width + 6, 5));    // capital
        p.drawRect(QRectF(x - 3, bottom - 2, width + 6, 4)); // base
    }
}

} // namespace

QImage Theatre()
{
    Canvas c;
    QPainter &p = c.painter;
    // Shapes are painted back to front: sky, building, steps, square, then lamps and people.
    FillSky(p, QColor(30, 40, 100), QColor(230, 130, 110), 210);
    DrawStars(p, 40, 80, 4);
    const QColor stone(235, 215, 175);

    // Main block, portico and pediment.
    p.setBrush(stone.darker(115));
    p.drawRect(QRectF(30, 95, 240, 145));
    p.setBrush(stone);
    p.drawPolygon(QPolygonF({{55, 105}, {150, 62}, {245, 105}}));
    p.setBrush(stone.darker(130));
    // A darker, smaller triangle inside the pediment leaves a light stone rim around it.
    p.drawPolygon(QPolygonF({{75, 100}, {150, 72}, {225, 100}}));
    p.setBrush(stone);
    p.drawRect(QRectF(50, 105, 200, 12));
    // Lit interior behind the columns.
    QLinearGradient glow(0, 120, 0, 225);
    glow.setColorAt(0, QColor(255, 200, 110));
    glow.setColorAt(1, QColor(200, 110, 50));
    p.setBrush(glow);
    // The lit interior and the doors go in first, so the columns drawn next stand in front of
    // them.
    p.drawRect(QRectF(58, 118, 184, 108));
    p.setBrush(QColor(120, 40, 30));
    for (int i = 0; i < 3; ++i) {
        QPainterPath door;
        const qreal x = 95 + i * 42;
        door.addRoundedRect(QRectF(x, 170, 26, 56), 12, 12);
        p.drawPath(door);
    }
    DrawColumns(p, 52, 248, 8, 121, 228, stone);
    // Wings with lit windows.
    p.setBrush(QColor(255, 215, 130));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            // Two windows per row, x 34 and 43 on the left wing and 254 and 263 on the right, at y
            // 125, 157 and 189.
            p.drawRect(QRectF(34 + col * 9, 125 + row * 32, 6, 18));
            p.drawRect(QRectF(254 + col * 9, 125 + row * 32, 6, 18));
        }
    // Steps and square.
    for (int i = 0; i < 4; ++i) {
        // Each lower step is 6 pixels wider on each side and a little darker; i = 3 gives x 22,
        // width 256, y 243.
        p.setBrush(stone.darker(110 + i * 8));
        p.drawRect(QRectF(40 - i * 6, 228 + i * 5, 220 + i * 12, 5));
    }
    p.setBrush(QColor(110, 90, 90));
    p.drawRect(QRectF(0, 248, 300, 52));
    // Red banners and a lyre on the pediment.
    p.setBrush(QColor(190, 30, 40));
    p.drawRect(QRectF(36, 100, 14, 46));
    p.drawRect(QRectF(250, 100, 14, 46));
    p.setBrush(QColor(230, 190, 60));
    p.drawEllipse(QPointF(150, 89), 7, 8);
    // Street lamps with warm light.
    for (qreal x : {20.0, 280.0}) {
        // One lamp at each side, x 20 and 280, with the post rising from y 210.
        p.setBrush(QColor(40, 40, 50));
        p.drawRect(QRectF(x - 1.5, 210, 3, 60));
        DrawSun(p, {x, 207}, 4, QColor(255, 240, 190), QColor(255, 210, 120, 140));
    }
    // Visitors as silhouettes.
    p.setBrush(QColor(40, 30, 40));
    for (int i = 0; i < 7; ++i) {
        // Odd figures shift 6 pixels and heights cycle 20, 23, 26; i = 1 gives x 96 with the head
        // at 249 and the body from 252 to 275.
        const qreal x = 60 + i * 30 + (i % 2) * 6;
        const qreal h = 20 + (i % 3) * 3;
        p.drawEllipse(QPointF(x, 272 - h), 3.5, 3.5);
        p.drawRoundedRect(QRectF(x - 4.5, 275 - h, 9, h), 3, 3);
    }
    return c.Finish();
}

QImage Museum()
{
    Canvas c;
    QPainter &p = c.painter;
    FillSky(p, QColor(60, 140, 230), QColor(190, 225, 250), 262);
    DrawCloud(p, {60, 40}, 0.8);
    DrawCloud(p, {250, 55}, 1.0);
    const QColor marble(240, 238, 230);

    // Dome with a drum and a lantern.
    QRadialGradient dome(QPointF(138, 60), 60);
    dome.setColorAt(0, QColor(140, 200, 190));
    dome.setColorAt(1, QColor(60, 130, 120));
    p.setBrush(dome);
    // The upper half of an ellipse spanning y 38..128 ends at y 83, where the drum drawn next
    // covers its base.
    p.drawChord(QRectF(100, 38, 100, 90), 0, 180 * 16);
    p.setBrush(marble.darker(108));
    p.drawRect(QRectF(108, 80, 84, 16));
    p.setBrush(marble);
    p.drawRect(QRectF(145, 26, 10, 16));
    p.drawEllipse(QPointF(150, 24), 5, 5);

    // Pediment, frieze and twelve columns.
    p.setBrush(marble.darker(110));
    p.drawRect(QRectF(20, 105, 260, 120));
    p.setBrush(marble);
    p.drawPolygon(QPolygonF({{20, 112}, {150, 80}, {280, 112}}));
    p.setBrush(marble.darker(125));
    p.drawPolygon(QPolygonF({{45, 108}, {150, 88}, {255, 108}}));
    p.setBrush(marble);
    p.drawRect(QRectF(18, 110, 264, 14));
    p.setBrush(QColor(180, 170, 150));
    // Twenty blocks, 13 pixels apart, from x 22 to 286.
    for (int i = 0; i < 20; ++i)
        p.drawRect(QRectF(22 + i * 13, 114, 6, 6)); // frieze blocks
    p.setBrush(QColor(70, 70, 80));
    // A dark recess behind the twelve columns drawn over it.
    p.drawRect(QRectF(24, 128, 252, 96));
    DrawColumns(p, 20, 280, 12, 130, 224, marble);
    // Broad stairs.
    for (int i = 0; i < 6; ++i) {
        p.setBrush(marble.darker(100 + i * 6));
        // Each step down is 5 lower and 8 wider, reaching 312 across at the bottom.
        p.drawRect(QRectF(14 - i * 4, 224 + i * 5, 272 + i * 8, 5));
    }
    // Lawn, path and trimmed trees.
    QPainterPath lawn = Ridge(262, 4, 2.0);
    FillVertical(p, lawn, QColor(110, 180, 80), QColor(60, 130, 50));
    p.setBrush(QColor(215, 200, 170));
    // The path widens toward the bottom of the picture, giving depth.
    p.drawPolygon(QPolygonF({{120, 254}, {180, 254}, {230, 300}, {70, 300}}));
    DrawRoundTree(p, {30, 280}, 60, QColor(60, 140, 60), QColor(90, 60, 40));
    DrawRoundTree(p, {272, 282}, 64, QColor(60, 140, 60), QColor(90, 60, 40));
    // Banners for an exhibition.
    p.setBrush(QColor(30, 80, 160));
    p.drawRect(QRectF(95, 140, 12, 40));
    p.drawRect(QRectF(193, 140, 12, 40));
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(101, 155), 4, 4);
    p.drawEllipse(QPointF(199, 155), 4, 4);
    return c.Finish();
}

QImage Cathedral()
{
    Canvas c;
    QPainter &p = c.painter;
    FillSky(p, QColor(120, 80, 160), QColor(250, 190, 140), 250);
    DrawCloud(p, {60, 70}, 0.9, QColor(255, 220, 210, 160));
    const QColor stone(200, 185, 165);

    // Each tower runs from towerTop to the ground at y 260, under a roof 3 pixels wider on each
    // side and a gold knob above its tip.
    auto spire = [&](qreal x, qreal w, qreal top, qreal towerTop) {
        QLinearGradient shade(x - w / 2, 0, x + w / 2, 0);
        shade.setColorAt(0, stone.lighter(110));
        shade.setColorAt(1, stone.darker(135));
        p.setBrush(shade);
        p.drawRect(QRectF(x - w / 2, towerTop, w, 260 - towerTop));
        p.setBrush(QColor(90, 100, 110));
        p.drawPolygon(QPolygonF({{x - w / 2 - 3, towerTop}, {x, top}, {x + w / 2 + 3, towerTop}}));
        p.setBrush(QColor(230, 200, 80));
        p.drawEllipse(QPointF(x, top - 3), 3, 3);
        // Lancet windows.
        p.setBrush(QColor(50, 40, 70));
        for (int i = 0; i < 3; ++i) {
            QPainterPath window;
            // Three windows at towerTop + 14, 52 and 90; each point is where two curves meet, 4
            // above y.
            const qreal y = towerTop + 14 + i * 38;
            window.moveTo(x - 5, y + 24);
            window.lineTo(x - 5, y + 8);
            window.quadTo(x - 5, y, x, y - 4);
            window.quadTo(x + 5, y, x + 5, y + 8);
            window.lineTo(x + 5, y + 24);
            window.closeSubpath();
            p.drawPath(window);
        }
    };
    // Nave between two towers.
    p.setBrush(stone.darker(110));
    // The nave is drawn before the towers, so the towers at x 58..102 and 198..242 cover its
    // edges.
    p.drawRect(QRectF(95, 120, 110, 140));
    p.setBrush(stone);
    p.drawPolygon(QPolygonF({{95, 122}, {150, 80}, {205, 122}}));
    spire(80, 44, 18, 90);
    spire(220, 44, 18, 90);
    // Rose window with tracery.
    QRadialGradient glass(QPointF(150, 138), 22);
    glass.setColorAt(0, QColor(250, 210, 90));
    glass.setColorAt(0.5, QColor(200, 60, 90));
    glass.setColorAt(1, QColor(60, 60, 160));
    p.setBrush(glass);
    p.drawEllipse(QPointF(150, 138), 22, 22);
    p.setPen(QPen(stone.darker(130), 2));
    // Eight spokes, 45 degrees apart, from the centre to the rim of radius 22.
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(i * 45.0);
        p.drawLine(QPointF(150, 138), QPointF(150 + 22 * qCos(a), 138 + 22 * qSin(a)));
    }
    // With no brush, the inner ring is only an outline over the spokes.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(150, 138), 9, 9);
    p.setPen(Qt::NoPen);
    // Pointed portal.
    QPainterPath portal;
    portal.moveTo(128, 260);
    portal.lineTo(128, 200);
    portal.quadTo(128, 176, 150, 168);
    portal.quadTo(172, 176, 172, 200);
    portal.lineTo(172, 260);
    portal.closeSubpath();
    p.setBrush(stone.darker(150));
    p.drawPath(portal);
    p.setBrush(QColor(110, 60, 40));
    // The portal shifted 8 down and intersected with itself leaves an 8-pixel band of dark stone
    // under the arch.
    p.drawPath(portal.translated(0, 8).intersected(QPainterPath(portal)));
    // Square with paving.
    p.setBrush(QColor(170, 150, 140));
    p.drawRect(QRectF(0, 258, 300, 42));
    p.setPen(QPen(QColor(140, 120, 115), 1));
    // Lines fan from x 90..200 at the top edge to -90..350 at the bottom; i = 0 runs from (90,
    // 258) to (-90, 300).
    for (int i = 0; i < 12; ++i)
        p.drawLine(QPointF(150 + (i - 6) * 10, 258), QPointF(150 + (i - 6) * 40, 300));
    p.setPen(Qt::NoPen);
    // Pigeons.
    p.setBrush(QColor(90, 90, 100));
    // Five pigeons whose heights alternate between y 280 and 288.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(40 + i * 53, 280 + (i % 2) * 8), 4, 2.5);
    return c.Finish();
}

} // namespace album
