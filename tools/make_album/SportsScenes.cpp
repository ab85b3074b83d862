// Sports and recreation: a ski slope, a yacht regatta, a mountain hiking trail.
#include "tools/make_album/Scenery.h"
#include "tools/make_album/Scenes.h"

#include <QLinearGradient>
#include <QtMath>

namespace album {

QImage SkiSlope()
{
    Canvas c;
    QPainter &p = c.painter;
    // The sky gradient covers only y 0 to 150; the mountains and slope drawn next cover everything
    // below it.
    FillSky(p, QColor(30, 100, 210), QColor(150, 200, 245), 150);
    DrawSun(p, {60, 45}, 14, QColor(255, 255, 230), QColor(255, 255, 200, 150));

    // The range closes along y 190, below the slope's top edge, which never drops past about y
    // 181, so the range's base stays hidden.
    const QPainterPath range = Peaks({{0, 120}, {50, 70}, {95, 105}, {170, 35}, {240, 95}, {300, 70}}, 190);
    FillVertical(p, range, QColor(250, 252, 255), QColor(200, 215, 235));
    p.setBrush(QColor(150, 170, 200, 120));
    // A translucent blue-grey quad running from the highest peak (170,35) down its right slope to
    // y 190 shades that face.
    p.drawPolygon(QPolygonF({{170, 35}, {240, 95}, {230, 190}, {185, 190}}));
    // The slope itself, a broad white sweep.
    QPainterPath slope(QPointF(0, 150));
    // The slope's top edge runs from (0,150) to (300,175) and dips to about y 181 near the right;
    // everything below it down to 300 is filled.
    slope.cubicTo(QPointF(120, 130), QPointF(200, 200), QPointF(300, 175));
    slope.lineTo(300, 300);
    slope.lineTo(0, 300);
    slope.closeSubpath();
    FillVertical(p, slope, QColor(245, 248, 255), QColor(210, 225, 245));
    // Forest along the slope's edge.
    for (int i = 0; i < 8; ++i)
        DrawPine(p, {200.0 + i * 14, 200.0 + (i % 2) * 6}, 34 + (i % 3) * 6, QColor(20, 80, 60));
    // The eight pines just drawn stand at x 200 to 298, with heights cycling 34, 40 and 46; these
    // four line the left edge at x 10 to 55.
    for (int i = 0; i < 4; ++i)
        DrawPine(p, {10.0 + i * 15, 170.0 + (i % 2) * 5}, 30 + (i % 2) * 6, QColor(25, 90, 65));
    // Chair lift: cable, towers, chairs.
    p.setPen(QPen(QColor(60, 60, 70), 1.3));
    // The cable runs from (0,60) to (300,150), so its height at any x is 60 + 0.3x; the towers and
    // chairs below reuse that formula to hang from it.
    p.drawLine(QPointF(0, 60), QPointF(300, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 100));
    // Towers at x 70 and 190 start on the cable at y 81 and 117 and are 90 pixels tall.
    for (qreal x : {70.0, 190.0})
        p.drawRect(QRectF(x - 2, 60 + x * 0.3, 4, 90));
    p.setBrush(QColor(220, 50, 50));
    // Six chairs sit at x 20 to 270, each on a 10-pixel hanger from the cable. The pen goes on for
    // the hanger and off again for the seat, so the seat has no outline.
    for (int i = 0; i < 6; ++i) {
        const qreal x = 20 + i * 50;
        const qreal y = 60 + x * 0.3;
        p.setPen(QPen(QColor(60, 60, 70), 1));
        p.drawLine(QPointF(x, y), QPointF(x, y + 10));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(x - 5, y + 10, 10, 4));
    }
    // Ski tracks and a skier in a turn.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 190, 220), 1.5));
    // The tracks end at (130,250), just behind the skier's feet at (135,246); a copy shifted by
    // (4,2) draws the second ski's line.
    QPainterPath tracks(QPointF(60, 160));
    tracks.cubicTo(QPointF(140, 190), QPointF(40, 220), QPointF(130, 250));
    p.drawPath(tracks);
    p.drawPath(tracks.translated(4, 2));
    p.setPen(Qt::NoPen);
    // skier marks the feet, and every body part is an offset from that point, with the head 24
    // pixels above.
    const QPointF skier(135, 246);
    p.setBrush(QColor(230, 40, 60));
    p.drawEllipse(skier + QPointF(0, -24), 4.5, 4.5);
    QPolygonF body(
        {skier + QPointF(-4, -20), skier + QPointF(5, -19), skier + QPointF(8, -6), skier + QPointF(-1, -7)});
    p.drawPolygon(body);
    p.setBrush(QColor(30, 40, 90));
    p.drawPolygon(
        QPolygonF({skier + QPointF(-1, -8), skier + QPointF(8, -7), skier + QPointF(6, 2), skier + QPointF(0, 1)}));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    // The skis are a 2-pixel line under the feet, tilted slightly upward to the right.
    p.drawLine(skier + QPointF(-10, 3), skier + QPointF(16, 0));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawLine(skier + QPointF(-3, -15), skier + QPointF(-12, -2));
    p.drawLine(skier + QPointF(7, -15), skier + QPointF(18, -4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // The spray sits behind the skis, on the left side where the tracks come from.
    p.drawEllipse(skier + QPointF(-12, 2), 8, 3); // powder spray
    return c.Finish();
}

QImage YachtRegatta()
{
    Canvas c;
    QPainter &p = c.painter;
    FillSky(p, QColor(60, 150, 230), QColor(200, 235, 255), 170);
    DrawCloud(p, {70, 50}, 1.0);
    DrawCloud(p, {220, 35}, 0.7);
    // A low hill strip lies between y 150 and 168 and is closed at 172, so its bottom edge is
    // hidden under the water that starts at 170.
    FillVertical(p, Ridge(168, 18, 3.0, 172), QColor(100, 140, 130), QColor(80, 120, 110));
    DrawWater(p, QRectF(0, 170, 300, 130), QColor(60, 150, 200), QColor(10, 60, 130), 11);

    // at is the hull's waterline centre and s scales every offset, so at s 1 a boat is 58 pixels
    // long and its mast top is 80 pixels up.
    auto yacht = [&p](QPointF at, qreal s, const QColor &sail, const QColor &hull, const QColor &spinnaker) {
        p.setBrush(QColor(10, 40, 90, 60));
        // The dark translucent ellipse just under the hull serves as the boat's reflection.
        p.drawEllipse(at + QPointF(0, 4 * s), 30 * s, 4 * s); // reflection
        p.setBrush(hull);
        p.drawPolygon(QPolygonF({at + QPointF(-28 * s, -6 * s), at + QPointF(30 * s, -6 * s),
                                 at + QPointF(20 * s, 3 * s), at + QPointF(-22 * s, 3 * s)}));
        p.setBrush(QColor(80, 70, 60));
        p.drawRect(QRectF(at.x() - 1 * s, at.y() - 80 * s, 2 * s, 74 * s));
        // The mainsail's gradient darkens towards its left, outer edge.
        QLinearGradient cloth(at.x() - 30 * s, 0, at.x(), 0);
        cloth.setColorAt(0, sail.darker(112));
        cloth.setColorAt(1, sail);
        p.setBrush(cloth);
        QPainterPath main(at + QPointF(-2 * s, -78 * s));
        main.quadTo(at + QPointF(-18 * s, -40 * s), at + QPointF(-26 * s, -10 * s));
        main.lineTo(at + QPointF(-2 * s, -10 * s));
        main.closeSubpath();
        p.drawPath(main);
        // The foresail, right of the mast, is painted in the spinnaker colour.
        p.setBrush(spinnaker);
        QPainterPath jib(at + QPointF(2 * s, -76 * s));
        jib.quadTo(at + QPointF(34 * s, -48 * s), at + QPointF(26 * s, -10 * s));
        jib.lineTo(at + QPointF(2 * s, -10 * s));
        jib.closeSubpath();
        p.drawPath(jib);
    };
    // Boats are drawn from far to near, the smaller ones placed higher on the water first, so each
    // nearer, larger boat covers those behind it.
    yacht({250, 192}, 0.45, QColor(250, 250, 250), QColor(40, 50, 80), QColor(250, 200, 40));
    yacht({40, 196}, 0.5, QColor(250, 250, 250), QColor(250, 250, 250), QColor(60, 170, 90));
    yacht({175, 215}, 0.75, QColor(250, 250, 245), QColor(190, 30, 40), QColor(40, 110, 220));
    yacht({90, 262}, 1.15, QColor(255, 255, 250), QColor(30, 60, 120), QColor(230, 60, 60));
    // Marker buoys.
    for (const QPointF &b : {QPointF(215, 240), QPointF(30, 230)}) {
        p.setBrush(QColor(250, 120, 30));
        p.drawEllipse(b, 4, 5);
        p.setBrush(QColor(255, 255, 255, 160));
        p.drawEllipse(b + QPointF(0, 5), 7, 1.5);
    }
    // Gulls.
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.setBrush(Qt::NoBrush);
    for (const QPointF &g : {QPointF(150, 80), QPointF(170, 95), QPointF(135, 100)}) {
        QPainterPath gull(g);
        // Two 10-pixel arcs side by side make each gull's wings, 20 pixels across.
        gull.quadTo(g + QPointF(5, -5), g + QPointF(10, 0));
        gull.quadTo(g + QPointF(15, -5), g + QPointF(20, 0));
        p.drawPath(gull);
    }
    p.setPen(Qt::NoPen);
    return c.Finish();
}

QImage HikingTrail()
{
    Canvas c;
    QPainter &p = c.painter;
    FillSky(p, QColor(80, 160, 235), QColor(220, 240, 250), 160);
    DrawCloud(p, {230, 50}, 0.9);
    // The peak points above y 72, at x 60, 160 and 270, will get snow.
    const QPainterPath range = Peaks({{0, 110}, {60, 50}, {110, 95}, {160, 60}, {220, 105}, {270, 70}, {300, 90}}, 180);
    FillVertical(p, range, QColor(130, 140, 160), QColor(100, 120, 130));
    // Clipping to the top 72 rows and painting the range white over itself turns only the parts
    // above that line into snow; save and restore drop the clip and the brush again.
    p.save();
    p.setClipRect(QRectF(0, 0, 300, 72));
    p.setBrush(Qt::white);
    p.drawPath(range);
    p.restore();
    // The near hill, drawn last, spans y 185 to 225 and covers the far hill's foot, which spans y
    // 130 to 175.
    FillVertical(p, Ridge(175, 45, 0.7), QColor(120, 170, 90), QColor(80, 130, 60));
    FillVertical(p, Ridge(225, 40, 2.4), QColor(100, 160, 70), QColor(50, 110, 40));

    // The trail winds from the foreground up into the hills.
    QPainterPath trail(QPointF(120, 300));
    trail.cubicTo(QPointF(230, 260), QPointF(60, 230), QPointF(170, 200));
    trail.cubicTo(QPointF(220, 185), QPointF(140, 170), QPointF(180, 160));
    p.setBrush(Qt::NoBrush);
    // A 12-pixel dark stroke with a 4-pixel lighter stroke over the same path gives the trail
    // darker edges; the round caps soften both of its ends.
    QPen trailPen(QColor(200, 170, 120), 12, Qt::SolidLine, Qt::RoundCap);
    p.setPen(trailPen);
    p.drawPath(trail);
    trailPen.setWidthF(4);
    trailPen.setColor(QColor(225, 200, 150));
    p.setPen(trailPen);
    p.drawPath(trail);
    p.setPen(Qt::NoPen);
    // Pines on the hills, wild flowers in front.
    for (int i = 0; i < 5; ++i)
        DrawPine(p, {20.0 + i * 18, 200.0 + (i % 2) * 8}, 45 + (i % 3) * 8, QColor(30, 90, 50));
    // A single taller pine stands on the right.
    DrawPine(p, {270, 215}, 60, QColor(30, 85, 50));
    const QColor flowers[] = {QColor(250, 220, 60), QColor(240, 90, 120), QColor(250, 250, 250), QColor(150, 100, 220)};
    // Thirty flowers cycle through the four colours. x = 37i mod 300 and y = 262 + (13i mod 36)
    // scatter them over y 262 to 297, so flower 10 lands at (70,284).
    for (int i = 0; i < 30; ++i) {
        p.setBrush(flowers[i % 4]);
        p.drawEllipse(QPointF((i * 37) % 300, 262 + (i * 13) % 36), 2, 2);
    }
    // Signpost.
    p.setBrush(QColor(110, 70, 40));
    p.drawRect(QRectF(228, 230, 4, 40));
    p.setBrush(QColor(230, 200, 60));
    // Two arrow signs hang on the post, one pointing right and one left.
    p.drawPolygon(QPolygonF({{232, 234}, {258, 234}, {264, 239}, {258, 244}, {232, 244}}));
    p.drawPolygon(QPolygonF({{228, 248}, {204, 248}, {198, 253}, {204, 258}, {228, 258}}));
    // Hiker with a backpack and a stick, walking up the trail.
    const QPointF h(150, 246);
    p.setBrush(QColor(50, 50, 60));
    p.drawRect(QRectF(h.x() - 3, h.y() - 14, 3, 14));
    p.drawRect(QRectF(h.x() + 1, h.y() - 14, 3, 13));
    p.setBrush(QColor(200, 60, 40));
    p.drawRoundedRect(QRectF(h.x() - 4, h.y() - 30, 9, 17), 3, 3);
    p.setBrush(QColor(60, 100, 60));
    // The pack sits left of the body and is drawn after it, so it covers the body's left edge.
    p.drawRoundedRect(QRectF(h.x() - 11, h.y() - 30, 8, 14), 2, 2);
    p.setBrush(QColor(230, 190, 150));
    p.drawEllipse(QPointF(h.x() + 1, h.y() - 34), 4, 4);
    p.setBrush(QColor(90, 60, 30));
    // Angles are in sixteenths of a degree, so this chord is the top half of the ellipse, a hat
    // over the head.
    p.drawChord(QRectF(h.x() - 5, h.y() - 40, 12, 8), 0, 180 * 16);
    p.setPen(QPen(QColor(110, 80, 50), 1.5));
    // The stick runs from the hand down to the ground just ahead of the feet.
    p.drawLine(QPointF(h.x() + 6, h.y() - 24), QPointF(h.x() + 12, h.y() + 1));
    p.setPen(Qt::NoPen);
    return c.Finish();
}

} // namespace album
