// Natural attractions: a waterfall, a mountain lake, a canyon.
#include "tools/make_album/Scenery.h"
#include "tools/make_album/Scenes.h"

#include <QLinearGradient>
#include <QtMath>

namespace album {

QImage Waterfall()
{
    Canvas c;
    QPainter &p = c.painter;
    FillSky(p, QColor(90, 160, 230), QColor(200, 230, 250), 140);
    DrawCloud(p, {70, 40}, 0.9);
    DrawCloud(p, {230, 28}, 0.7);
    FillVertical(p, Ridge(130, 40, 1.3, 160), QColor(70, 120, 90), QColor(50, 95, 70));

    // Cliffs on both sides of the fall.
    QPainterPath left;
    // The left cliff's inner edge runs from (112, 100) to (118, 230) and the right cliff's from
    // (186, 100) to (180, 230). The fall drawn later spans x = 112 to 186 between them.
    left.moveTo(0, 60);
    left.lineTo(60, 70);
    left.lineTo(95, 90);
    left.lineTo(112, 100);
    left.lineTo(118, 230);
    left.lineTo(0, 250);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(300, 50);
    right.lineTo(240, 68);
    right.lineTo(200, 92);
    right.lineTo(186, 100);
    right.lineTo(180, 230);
    right.lineTo(300, 250);
    right.closeSubpath();
    for (const QPainterPath &cliff : {left, right})
        FillVertical(p, cliff, QColor(130, 115, 95), QColor(70, 60, 55));
    // Rock strata.
    p.setPen(QPen(QColor(60, 50, 45, 120), 2));
    // The strata are not clipped; they stay on the cliffs only through their end points. Left
    // lines end at x = 105 and right lines at x = 190, both outside the fall, with y between 110
    // and 210.
    for (int i = 0; i < 6; ++i) {
        const qreal y = 110 + i * 20;
        p.drawLine(QPointF(10 + i * 5, y), QPointF(105, y + 6));
        p.drawLine(QPointF(290 - i * 5, y - 4), QPointF(190, y + 4));
    }
    p.setPen(Qt::NoPen);
    // Moss and trees on the cliff tops.
    for (int i = 0; i < 5; ++i) {
        // Pines follow each cliff top: on the left at x = 8 to 96 with y from 72 to 92, on the
        // right at x = 292 to 204 with y from 62 to 90. Heights alternate by i % 2.
        DrawPine(p, {8.0 + i * 22, 72.0 + i * 5}, 42 + (i % 2) * 10, QColor(30, 100, 55));
        DrawPine(p, {292.0 - i * 22, 62.0 + i * 7}, 40 + (i % 2) * 12, QColor(35, 110, 60));
    }

    // The falling water: a bright band with streaks.
    QLinearGradient fall(112, 0, 186, 0);
    fall.setColorAt(0, QColor(150, 200, 230));
    fall.setColorAt(0.5, QColor(245, 252, 255));
    fall.setColorAt(1, QColor(140, 190, 225));
    p.setBrush(fall);
    p.drawRect(QRectF(112, 98, 74, 140));
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.5));
    for (int i = 0; i < 12; ++i) {
        const qreal x = 116 + i * 6;
        // Streak tops stagger by i % 3 (y = 100, 112, 124), and odd streaks lean 1 px at the
        // bottom.
        p.drawLine(QPointF(x, 100 + (i % 3) * 12), QPointF(x + (i % 2), 232));
    }
    p.setPen(Qt::NoPen);

    // Pool with foam.
    DrawWater(p, QRectF(0, 235, 300, 65), QColor(60, 150, 180), QColor(20, 80, 120), 3);
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 9; ++i)
        p.drawEllipse(QPointF(110 + i * 10, 238 + (i % 3) * 3), 14, 6);
    // Mossy boulders.
    p.setBrush(QColor(80, 90, 70));
    p.drawEllipse(QPointF(40, 262), 34, 16);
    p.drawEllipse(QPointF(265, 270), 40, 18);
    p.setBrush(QColor(90, 140, 70));
    p.drawEllipse(QPointF(36, 252), 22, 6);
    p.drawEllipse(QPointF(262, 258), 26, 7);
    return c.Finish();
}

QImage MountainLake()
{
    Canvas c;
    QPainter &p = c.painter;
    FillSky(p, QColor(70, 130, 210), QColor(210, 230, 245), 170);
    DrawCloud(p, {240, 45}, 0.8);

    const QList<QPointF> far = {{0, 130}, {40, 95}, {75, 110}, {120, 55}, {160, 100}, {200, 75}, {245, 112}, {300, 90}};
    const QPainterPath mountains = Peaks(far, 170);
    FillVertical(p, mountains, QColor(120, 130, 160), QColor(80, 100, 120));
    // Snow caps: the mountains clipped to their upper part.
    p.save();
    // The same mountain path is painted white again, clipped at y = 104, so only its parts above
    // that line turn to snow; restore then drops the clip.
    p.setClipRect(QRectF(0, 0, 300, 104));
    p.setBrush(QColor(250, 250, 255));
    p.drawPath(mountains);
    p.restore();
    // Shaded slopes.
    p.setBrush(QColor(40, 50, 80, 60));
    // The shadows hang from the points (120, 55) and (200, 75) of far.
    p.drawPolygon(QPolygonF({{120, 55}, {160, 100}, {150, 170}, {128, 170}}));
    p.drawPolygon(QPolygonF({{200, 75}, {245, 112}, {235, 170}, {210, 170}}));
    FillVertical(p, Ridge(165, 25, 0.4, 175), QColor(60, 110, 70), QColor(40, 85, 55));

    // Lake with the mountains mirrored in it.
    DrawWater(p, QRectF(0, 172, 300, 128), QColor(90, 150, 200), QColor(30, 80, 130), 7);
    p.save();
    p.setClipRect(QRectF(0, 172, 300, 128));
    p.setOpacity(0.35);
    // translate followed by scale maps y to 344 − y, a mirror about y = 172, the lake's top edge.
    // A peak at y = 55 appears at 289, and y = 170 appears at 174. The clip keeps the reflection
    // inside the lake, and opacity 0.35 lets the water show through. restore resets clip,
    // transform and opacity before the pines.
    p.translate(0, 344);
    p.scale(1, -1);
    p.setBrush(QColor(220, 230, 245));
    p.drawPath(mountains);
    p.restore();
    // Forest on the near shore.
    for (int i = 0; i < 9; ++i)
        DrawPine(p, {12.0 + i * 12, 190.0 + (i % 3) * 4}, 38 + (i % 4) * 6, QColor(25, 80 + i * 4, 50));
    // A small boat.
    p.setBrush(QColor(150, 80, 40));
    p.drawPolygon(QPolygonF({{190, 240}, {240, 240}, {232, 250}, {198, 250}}));
    p.setPen(QPen(QColor(80, 50, 30), 2));
    // The mast rises from the deck at y = 240 to 212, and the sail hangs to its right.
    p.drawLine(QPointF(215, 240), QPointF(215, 212));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 245, 230));
    p.drawPolygon(QPolygonF({{217, 214}, {217, 238}, {236, 238}}));
    return c.Finish();
}

QImage Canyon()
{
    Canvas c;
    QPainter &p = c.painter;
    FillSky(p, QColor(240, 140, 70), QColor(255, 220, 150), 150);
    DrawSun(p, {220, 70}, 16, QColor(255, 245, 200), QColor(255, 200, 120, 180));

    // Distant mesas.
    p.setBrush(QColor(190, 110, 90));
    p.drawPolygon(QPolygonF({{0, 140}, {20, 105}, {90, 105}, {105, 140}}));
    p.drawPolygon(QPolygonF({{160, 140}, {175, 115}, {240, 115}, {250, 140}}));
    p.setBrush(QColor(200, 125, 95));
    p.drawRect(QRectF(0, 135, 300, 20));

    // The far wall deep in shadow, seen between the near walls.
    QLinearGradient depth(0, 150, 0, 300);
    depth.setColorAt(0, QColor(170, 80, 60));
    depth.setColorAt(1, QColor(90, 35, 30));
    p.fillRect(QRectF(0, 150, 300, 150), depth);
    p.setPen(QPen(QColor(120, 50, 40), 2));
    // Six strata on the far wall rise 4 px from left to right, spanning y ≈ 170 to 240.
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(60, 170 + i * 14), QPointF(240, 166 + i * 14));
    p.setPen(Qt::NoPen);

    // Banded canyon walls, left and right, with a river between.
    auto wall = [&p](const QPolygonF &shape, bool left) {
        QPainterPath path;
        path.addPolygon(shape);
        path.closeSubpath();
        p.save();
        p.setClipPath(path);
        const QColor bands[] = {QColor(190, 85, 50),  QColor(215, 120, 70), QColor(170, 70, 45),
                                QColor(225, 145, 90), QColor(160, 65, 40),  QColor(200, 100, 60)};
        for (int i = 0; i < 14; ++i) {
            p.setBrush(bands[i % 6]);
            const qreal y = 140 + i * 12;
            p.drawPolygon(QPolygonF({{0, y}, {300, y + (left ? 8 : -8)}, {300, y + 20}, {0, y + 20}}));
        }
        p.setBrush(QColor(80, 30, 20, left ? 30 : 80));
        p.drawPath(path);
        p.restore();
    };
    wall(QPolygonF({{0, 150}, {70, 150}, {80, 175}, {100, 180}, {110, 215}, {130, 240}, {135, 300}, {0, 300}}), true);
    wall(QPolygonF({{300, 145}, {230, 148}, {222, 170}, {200, 178}, {190, 210}, {172, 238}, {168, 300}, {300, 300}}),
         false);

    // River winding at the bottom.
    QPainterPath river(QPointF(140, 300));
    river.cubicTo(QPointF(150, 270), QPointF(140, 250), QPointF(150, 238));
    river.lineTo(QPointF(160, 238));
    river.cubicTo(QPointF(158, 255), QPointF(172, 270), QPointF(165, 300));
    river.closeSubpath();
    FillVertical(p, river, QColor(110, 170, 180), QColor(40, 110, 140));
    // Shrubs along the rim.
    p.setBrush(QColor(100, 120, 60));
    // Shrubs line both rims: on the left at y = 150 from x = 10 to 65, on the right at y = 146
    // from x = 295 to 235.
    for (int i = 0; i < 6; ++i) {
        p.drawEllipse(QPointF(10 + i * 11, 150), 5, 3);
        p.drawEllipse(QPointF(295 - i * 12, 146), 5, 3);
    }
    // A soaring bird.
    p.setPen(QPen(QColor(60, 30, 20), 2));
    // With no brush, the open bird path is stroked only.
    p.setBrush(Qt::NoBrush);
    QPainterPath bird(QPointF(110, 60));
    bird.quadTo(QPointF(118, 52), QPointF(126, 60));
    bird.quadTo(QPointF(134, 52), QPointF(142, 60));
    p.drawPath(bird);
    p.setPen(Qt::NoPen);
    return c.Finish();
}

} // namespace album
