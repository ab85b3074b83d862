// Historical attractions: a fortress wall with towers, an ancient
// amphitheatre, a lighthouse on a rocky coast.
#include "tools/make_album/Scenery.h"
#include "tools/make_album/Scenes.h"

#include <QLinearGradient>
#include <QtMath>

namespace album {
namespace {

// Staggered stone courses inside a clip path.
void DrawMasonry(QPainter &p, const QPainterPath &area, const QColor &mortar, qreal course)
{
    // save and restore keep the clip local to this call. Afterwards the pen is set to none
    // whatever the caller had, so later fills get no outline.
    p.save();
    p.setClipPath(area);
    p.setPen(QPen(mortar, 1));
    const QRectF box = area.boundingRect();
    int row = 0;
    // Courses run every `course` px from the top of the area's bounding box, so course must be
    // above zero or the loop never ends. Vertical joints come every 2 × course and shift by one
    // course on odd rows. With course = 8, row 0 has joints at left, left + 16, … and row 1 at
    // left + 8, left + 24, …, giving staggered 16 × 8 bricks. The clip trims all lines to the
    // shape.
    for (qreal y = box.top(); y < box.bottom(); y += course, ++row) {
        p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
        for (qreal x = box.left() + (row % 2) * course; x < box.right(); x += course * 2)
            p.drawLine(QPointF(x, y), QPointF(x, y + course));
    }
    p.restore();
    p.setPen(Qt::NoPen);
}

} // namespace

QImage FortressWall()
{
    Canvas c;
    QPainter &p = c.painter;
    FillSky(p, QColor(70, 130, 200), QColor(220, 230, 240), 200);
    DrawCloud(p, {150, 45}, 1.1);
    FillVertical(p, Ridge(215, 30, 1.7), QColor(110, 160, 80), QColor(70, 120, 50));
    const QColor brick(180, 70, 50);

    // The wall with battlements.
    QPainterPath wall;
    // The wall body starts at y = 140. Twenty merlons, 9 px wide every 16 px and spanning y = 130
    // to 142, overlap the body's top by 2 px.
    wall.addRect(QRectF(0, 140, 300, 100));
    for (int i = 0; i < 20; ++i)
        wall.addRect(QRectF(i * 16, 130, 9, 12));
    // simplified() merges the subpaths into one outline. Under the winding rule the overlaps count
    // as inside; under the default odd-even rule those 2 px strips would become holes.
    wall.setFillRule(Qt::WindingFill);
    wall = wall.simplified();
    FillVertical(p, wall, brick.lighter(110), brick.darker(115));
    DrawMasonry(p, wall, brick.darker(140), 8);

    // Towers with conical green roofs and flags.
    auto tower = [&](qreal x, qreal w, qreal top) {
        QPainterPath body;
        body.addRect(QRectF(x - w / 2, top, w, 250 - top));
        QLinearGradient shade(x - w / 2, 0, x + w / 2, 0);
        shade.setColorAt(0, brick.lighter(120));
        shade.setColorAt(0.6, brick);
        shade.setColorAt(1, brick.darker(140));
        p.fillPath(body, shade);
        DrawMasonry(p, body, brick.darker(150), 8);
        p.setBrush(brick.lighter(105));
        // The ledge is 4 px wider than the body on each side. The roof starts at its top (top − 6)
        // and rises w × 1.3. For the left tower (w = 44, top = 95) the tip is at y ≈ 37.8, and the
        // pole spans 21.8 to 37.8 with the flag at its upper end.
        p.drawRect(QRectF(x - w / 2 - 4, top - 6, w + 8, 8));
        p.setBrush(QColor(40, 110, 70));
        p.drawPolygon(QPolygonF({{x - w / 2 - 6, top - 6}, {x, top - w * 1.3}, {x + w / 2 + 6, top - 6}}));
        p.setBrush(QColor(60, 50, 50));
        p.drawRect(QRectF(x - 1, top - w * 1.3 - 16, 2, 16));
        p.setBrush(QColor(230, 200, 40));
        p.drawPolygon(
            QPolygonF({{x + 1, top - w * 1.3 - 16}, {x + 16, top - w * 1.3 - 12}, {x + 1, top - w * 1.3 - 8}}));
        // Arrow slits.
        p.setBrush(QColor(40, 20, 20));
        // The three slits start every 32 px from top + 18; for top = 95 they start at y = 113, 145
        // and 177.
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(x - 2, top + 18 + i * 32, 4, 16), 2, 2);
    };
    tower(40, 44, 95);
    tower(260, 44, 100);
    // The gate drawn next lies inside this 56 px tower, which spans x = 122 to 178.
    tower(150, 56, 70);
    // Gate in the central tower.
    QPainterPath gate;
    gate.moveTo(136, 250);
    gate.lineTo(136, 205);
    // The arc starts at its 180° point, (136, 205), which is the current point. The negative sweep
    // runs clockwise over the top to (164, 205), giving a round-headed gate.
    gate.arcTo(QRectF(136, 191, 28, 28), 180, -180);
    gate.lineTo(164, 250);
    gate.closeSubpath();
    p.setBrush(QColor(60, 35, 25));
    p.drawPath(gate);
    p.setPen(QPen(QColor(30, 20, 15), 1.5));
    for (int x = 140; x < 164; x += 6)
        p.drawLine(QPointF(x, 200), QPointF(x, 250));
    p.setPen(Qt::NoPen);
    // Road to the gate and grass in front.
    p.setBrush(QColor(90, 140, 60));
    // Grass from y = 248 covers the lowest 2 px of the towers and gate. The road is 24 px wide at
    // the gate (x = 138 to 162) and widens to 100 px at the bottom.
    p.drawRect(QRectF(0, 248, 300, 52));
    p.setBrush(QColor(200, 180, 140));
    p.drawPolygon(QPolygonF({{138, 250}, {162, 250}, {200, 300}, {100, 300}}));
    DrawRoundTree(p, {70, 290}, 55, QColor(60, 130, 50), QColor(90, 60, 40));
    DrawRoundTree(p, {240, 295}, 60, QColor(70, 140, 55), QColor(90, 60, 40));
    return c.Finish();
}

QImage Amphitheatre()
{
    Canvas c;
    QPainter &p = c.painter;
    FillSky(p, QColor(50, 130, 220), QColor(200, 230, 250), 130);
    DrawSun(p, {255, 35}, 14, QColor(255, 250, 220), QColor(255, 240, 180, 160));
    FillVertical(p, Ridge(120, 25, 4.1, 140), QColor(120, 150, 110), QColor(100, 130, 90));
    const QColor stone(225, 195, 150);

    // Sunlit ground around the arena.
    p.fillRect(QRectF(0, 135, 300, 165), QColor(200, 185, 140));

    // Back wall with two storeys of arches, partly ruined on the right.
    QPainterPath back;
    // The wall's top is flat at y = 75 from x = 10 to 200, then steps down to (290, 140) for the
    // broken right end. The loop only adds points along the flat part.
    back.moveTo(10, 140);
    back.lineTo(10, 75);
    for (int x = 10; x <= 200; x += 10)
        back.lineTo(x, 75);
    back.lineTo(215, 82);
    back.lineTo(230, 100);
    back.lineTo(250, 104);
    back.lineTo(275, 120);
    back.lineTo(290, 140);
    back.closeSubpath();
    FillVertical(p, back, stone.lighter(105), stone.darker(110));
    p.setBrush(QColor(110, 90, 80));
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 12; ++i) {
            // There are two rows of twelve arches, 22 px apart, with rows at y = 84 and 112; each
            // arch is 12 wide and 20 tall.
            const qreal x = 18 + i * 22;
            const qreal y = 84 + row * 28;
            QPainterPath arch;
            arch.moveTo(x, y + 20);
            arch.lineTo(x, y + 7);
            arch.arcTo(QRectF(x, y, 12, 14), 180, -180);
            arch.lineTo(x + 12, y + 20);
            arch.closeSubpath();
            // An arch is drawn only when its whole box lies inside the wall, which drops the
            // arches under the broken edge. For x = 216 in the top row, the edge at x = 228 is at
            // y ≈ 97.6, below the box's top at 84, so that arch is skipped. For x = 194 the edge
            // is at most 77.8, so it is kept.
            if (back.contains(QRectF(x, y, 12, 20)))
                p.drawPath(arch);
        }

    // Tiers of seats: concentric half ellipses around the stage.
    const QPointF centre(150, 300);
    // Each tier is smaller and drawn over the previous one, so only a band of each shows, from
    // radii 180 × 160 down to 81 × 50. The centre lies on the bottom edge, so only upper halves
    // appear, and even i gets the darker stone.
    for (int i = 0; i < 12; ++i) {
        const qreal rx = 180 - i * 9;
        const qreal ry = 160 - i * 10;
        QColor tier = (i % 2) ? stone : stone.darker(112);
        p.setBrush(tier);
        p.drawEllipse(centre, rx, ry);
    }
    // Stairways radiating through the tiers.
    p.setPen(QPen(stone.darker(135), 3));
    for (int i = 0; i < 7; ++i) {
        // Angles from 200° to about 339.8° have a negative sine, which points up because y points
        // down. Each stairway runs from the 75 × 45 ellipse (the stage drawn next) out to the 180
        // × 160 outer tier.
        const qreal a = qDegreesToRadians(200.0 + i * 23.3);
        p.drawLine(centre + QPointF(qCos(a) * 75, qSin(a) * 45), centre + QPointF(qCos(a) * 180, qSin(a) * 160));
    }
    p.setPen(Qt::NoPen);
    // Stage (orchestra) and a few visitors.
    p.setBrush(QColor(200, 170, 130));
    p.drawEllipse(centre, 75, 45);
    p.setBrush(QColor(180, 150, 115));
    p.drawRect(QRectF(60, 282, 180, 18));
    p.setBrush(QColor(60, 50, 60));
    // Four visitors stand 40 px apart; odd ones are 6 px higher.
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(90 + i * 40, 270 - (i % 2) * 6), 2.5, 5);
    DrawCypress(p, {14, 170}, 70, QColor(40, 90, 50));
    DrawCypress(p, {286, 175}, 80, QColor(40, 90, 50));
    return c.Finish();
}

QImage Lighthouse()
{
    Canvas c;
    QPainter &p = c.painter;
    FillSky(p, QColor(40, 40, 110), QColor(250, 150, 100), 200);
    DrawStars(p, 25, 70, 21);
    DrawSun(p, {60, 190}, 16, QColor(255, 220, 160), QColor(255, 150, 90, 180));
    DrawWater(p, QRectF(0, 195, 300, 105), QColor(220, 120, 110), QColor(30, 50, 110), 15);

    // Rocky headland on the right.
    QPainterPath rocks;
    rocks.moveTo(130, 300);
    rocks.lineTo(150, 250);
    rocks.lineTo(175, 235);
    rocks.lineTo(190, 205);
    rocks.lineTo(225, 190);
    rocks.lineTo(300, 185);
    rocks.lineTo(300, 300);
    rocks.closeSubpath();
    FillVertical(p, rocks, QColor(110, 90, 90), QColor(50, 40, 50));
    p.setBrush(QColor(70, 55, 60));
    // A darker face covers the headland's left slope.
    p.drawPolygon(QPolygonF({{150, 250}, {175, 235}, {190, 300}, {140, 300}}));
    // Foam where the waves break.
    p.setBrush(QColor(255, 255, 255, 190));
    // The foam follows the slope from (140, 292) up to (190, 247).
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(140 + i * 10, 292 - i * 9), 10, 3);

    // Beam of light across the evening sky.
    QLinearGradient beam(240, 0, 0, 0);
    beam.setColorAt(0, QColor(255, 250, 200, 170));
    beam.setColorAt(1, QColor(255, 250, 200, 0));
    p.setBrush(beam);
    p.drawPolygon(QPolygonF({{240, 66}, {0, 20}, {0, 95}}));

    // The tower: tapering, red and white bands, gallery and lantern.
    QPainterPath towerShape;
    // The tower is 32 px wide at its base (y = 190) and 18 px wide at its top (y = 80).
    towerShape.addPolygon(QPolygonF({{224, 190}, {256, 190}, {249, 80}, {231, 80}}));
    towerShape.closeSubpath();
    p.save();
    // Bands and shading are clipped to the tower so they take its taper. Six bands of 18.4 px
    // cover y = 80 to 190.4, and band 0 at the top is red.
    p.setClipPath(towerShape);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(i % 2 ? QColor(245, 245, 240) : QColor(200, 40, 40));
        p.drawRect(QRectF(220, 80 + i * 18.4, 40, 18.4));
    }
    QLinearGradient shade(224, 0, 256, 0);
    shade.setColorAt(0, QColor(255, 255, 255, 40));
    shade.setColorAt(1, QColor(0, 0, 40, 90));
    p.setBrush(shade);
    p.drawRect(QRectF(220, 80, 40, 110));
    // restore drops the clip before the gallery and lantern, which reach past the tower's top.
    p.restore();
    p.setBrush(QColor(40, 40, 50));
    // The gallery is 28 px wide at y = 76 to 81. The 16 px lantern sits above it, with a glow and
    // a roof rising from y = 61 to 48.
    p.drawRect(QRectF(226, 76, 28, 5));
    p.setBrush(QColor(255, 240, 170));
    p.drawRect(QRectF(232, 60, 16, 16));
    DrawSun(p, {240, 67}, 5, QColor(255, 255, 230), QColor(255, 240, 160, 200));
    p.setBrush(QColor(40, 40, 50));
    p.drawPolygon(QPolygonF({{229, 61}, {240, 48}, {251, 61}}));
    p.setBrush(QColor(60, 40, 40));
    p.drawRect(QRectF(236, 172, 8, 18)); // door
    // Keeper's house.
    p.setBrush(QColor(235, 230, 215));
    p.drawRect(QRectF(258, 170, 34, 20));
    p.setBrush(QColor(150, 50, 40));
    p.drawPolygon(QPolygonF({{254, 171}, {275, 156}, {296, 171}}));
    p.setBrush(QColor(255, 210, 110));
    p.drawRect(QRectF(264, 176, 6, 6));
    // A distant sailing boat and gulls.
    p.setBrush(QColor(40, 30, 50));
    p.drawPolygon(QPolygonF({{70, 232}, {100, 232}, {95, 237}, {75, 237}}));
    p.drawPolygon(QPolygonF({{85, 230}, {85, 205}, {98, 230}}));
    p.setPen(QPen(QColor(40, 30, 50), 1.5));
    p.setBrush(Qt::NoBrush);
    // Each gull is two 10 px arcs; the brush is cleared so the open path is not filled.
    for (const QPointF &g : {QPointF(120, 110), QPointF(140, 125)}) {
        QPainterPath gull(g);
        gull.quadTo(g + QPointF(5, -5), g + QPointF(10, 0));
        gull.quadTo(g + QPointF(15, -5), g + QPointF(20, 0));
        p.drawPath(gull);
    }
    p.setPen(Qt::NoPen);
    return c.Finish();
}

} // namespace album
