// Entertainment: an amusement park with a Ferris wheel, a circus tent, an aquapark.
#include "tools/make_album/Scenery.h"
#include "tools/make_album/Scenes.h"

#include <QLinearGradient>
#include <QtMath>

namespace album {

// Layers are painted back to front: sky and sun, coaster, wheel, ground and stalls, then balloons,
// so each later shape covers what lies under it. Pen and brush stay set from one block to the
// next, so every block sets the ones it needs.
QImage FerrisWheelPark()
{
    Canvas c;
    QPainter &p = c.painter;
    FillSky(p, QColor(250, 120, 90), QColor(255, 215, 140), 240);
    DrawSun(p, {70, 200}, 22, QColor(255, 240, 180), QColor(255, 170, 90, 200));

    // Roller coaster track in the background.
    p.setPen(QPen(QColor(120, 60, 90), 2));
    // The posts, 10 px apart, follow the track's curve. At x = 160, y = 170. At x = 195, 35 ×
    // 0.045 is about π/2, so y ≈ 120. At x = 230, y is back near 170, and at x = 265 it is about
    // 220. The range therefore holds one full wave, and each post drops to y = 250, where the
    // ground starts.
    for (int x = 160; x <= 300; x += 10) {
        const qreal y = 170 - 50 * qSin((x - 160) * 0.045);
        p.drawLine(QPointF(x, y), QPointF(x, 250));
    }
    p.setPen(QPen(QColor(200, 40, 60), 4));
    // Without clearing the brush, drawPath would also fill the open track path with whatever brush
    // is current.
    p.setBrush(Qt::NoBrush);
    // The first lineTo repeats this start point; after it, a vertex is added every 4 px to keep
    // the stroke smooth.
    QPainterPath track(QPointF(160, 170));
    for (int x = 160; x <= 300; x += 4)
        track.lineTo(x, 170 - 50 * qSin((x - 160) * 0.045));
    p.drawPath(track);

    // Ferris wheel: rim, spokes, gondolas, stand.
    const QPointF hub(120, 125);
    const qreal radius = 85;
    // The two legs run from the hub to y = 255 and are drawn before the rim and spokes, which then
    // lie over them.
    p.setPen(QPen(QColor(60, 60, 90), 5));
    p.drawLine(hub, QPointF(75, 255));
    p.drawLine(hub, QPointF(165, 255));
    p.setPen(QPen(QColor(240, 240, 250), 3));
    p.drawEllipse(hub, radius, radius);
    p.setPen(QPen(QColor(240, 240, 250), 1.5));
    p.drawEllipse(hub, radius - 10, radius - 10);
    const QColor cabins[] = {QColor(230, 50, 60), QColor(250, 200, 40), QColor(40, 160, 220), QColor(60, 190, 90)};
    for (int i = 0; i < 12; ++i) {
        // The twelve cabins sit 30° apart, turned by 8°. Because y points down, the angle runs
        // clockwise: cabin 0 lands near hub + (84.2, 11.8) = (204.2, 136.8).
        const qreal a = qDegreesToRadians(i * 30.0 + 8);
        const QPointF rim = hub + QPointF(radius * qCos(a), radius * qSin(a));
        // The pen is set again in every pass because the cabin fill below clears it.
        p.setPen(QPen(QColor(240, 240, 250), 1.2));
        p.drawLine(hub, rim);
        p.setPen(Qt::NoPen);
        p.setBrush(cabins[i % 4]);
        // The cabin hangs under its rim point: it is centred on it horizontally (x − 7, 14 wide)
        // and starts 1 px below it.
        p.drawRoundedRect(QRectF(rim.x() - 7, rim.y() + 1, 14, 11), 4, 4);
        p.setBrush(QColor(255, 250, 220));
        p.drawEllipse(rim, 2.5, 2.5); // lamps on the rim
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 90));
    // The hub cap is painted after all the spokes so it covers the point where they meet.
    p.drawEllipse(hub, 7, 7);

    // Ground, stalls and a carousel roof.
    p.setBrush(QColor(90, 150, 80));
    // Ground from y = 250 hides the lower ends of the legs, which reach 255.
    p.drawRect(QRectF(0, 250, 300, 50));
    for (int i = 0; i < 3; ++i) {
        const qreal x = 190 + i * 36;
        p.setBrush(QColor(250, 245, 235));
        p.drawRect(QRectF(x, 232, 30, 22));
        for (int s = 0; s < 5; ++s) {
            p.setBrush(s % 2 ? QColor(250, 250, 250) : QColor(220, 40, 60));
            // Five 6 px triangles span the 30 px stall front and all meet at (x + 15, 220).
            // Stripes 0, 2 and 4 are red.
            p.drawPolygon(QPolygonF({{x + s * 6, 232}, {x + s * 6 + 6, 232}, {x + 15, 220}}));
        }
    }
    // Balloons.
    const QColor balloons[] = {QColor(230, 40, 80), QColor(60, 120, 230), QColor(250, 210, 40)};
    for (int i = 0; i < 3; ++i) {
        // The balloons sit at x = 30, 44 and 58; the middle one (i = 1) is 12 px higher.
        const QPointF b(30 + i * 14, 215 - (i % 2) * 12);
        p.setPen(QPen(QColor(80, 80, 80), 1));
        // Each string starts 8 px below the balloon centre, inside the 9 px tall oval, and all
        // three strings meet at (45, 262). The string is drawn first so the balloon covers its top
        // end.
        p.drawLine(b + QPointF(0, 8), QPointF(45, 262));
        p.setPen(Qt::NoPen);
        p.setBrush(balloons[i]);
        p.drawEllipse(b, 7, 9);
    }
    return c.Finish();
}

QImage CircusTent()
{
    // Bold flat colours: this picture is stored with 16 colours.
    Canvas c;
    QPainter &p = c.painter;
    // This sky colour is reused for the disc that shapes the moon, so the two must stay equal.
    p.fillRect(QRectF(0, 0, 300, 230), QColor(40, 60, 140));
    p.fillRect(QRectF(0, 150, 300, 80), QColor(70, 90, 170));
    DrawStars(p, 50, 130, 9);
    p.setBrush(QColor(250, 240, 200));
    p.drawEllipse(QPointF(250, 45), 16, 16);
    p.setBrush(QColor(40, 60, 140));
    // A sky-coloured disc shifted by (7, −5) covers most of the pale disc and leaves a crescent on
    // its lower left.
    p.drawEllipse(QPointF(257, 40), 14, 14); // crescent moon

    // Big top: striped roof, striped walls, entrance.
    const QColor red(220, 30, 40), white(250, 250, 245), yellow(250, 200, 40);
    const QPointF apex(150, 50);
    const int stripes = 12;
    for (int i = 0; i < stripes; ++i) {
        // The twelve stripes are 240 / 12 = 20 px wide and run from x = 30 to 270; stripe 0 spans
        // 30 to 50 and is red. Each stripe is a roof triangle up to the apex plus a wall from y =
        // 150 to 240.
        const qreal x0 = 30 + i * (240.0 / stripes), x1 = 30 + (i + 1) * (240.0 / stripes);
        p.setBrush(i % 2 ? white : red);
        p.drawPolygon(QPolygonF({apex, {x1, 150}, {x0, 150}}));
        // The extra 0.5 px makes each wall strip overlap its right neighbour, so no seam shows
        // between them.
        p.drawRect(QRectF(x0, 150, x1 - x0 + 0.5, 90));
    }
    // Scalloped trim.
    p.setBrush(yellow);
    // The twelve 20 px half discs match the stripe width. Qt angles are in 1/16 degree, and a 180°
    // counter-clockwise span that starts at 180° gives the lower half, which hangs from y = 150 to
    // 160 over the walls.
    for (int i = 0; i < 12; ++i)
        p.drawChord(QRectF(30 + i * 20, 140, 20, 20), 180 * 16, 180 * 16);
    // This band, covering y = 146 to 151, hides the flat tops of the scallops.
    p.drawRect(QRectF(30, 146, 240, 5));
    // Entrance.
    QPainterPath door;
    door.moveTo(125, 240);
    door.lineTo(125, 195);
    // The arch peaks at 0.25·195 + 0.5·170 + 0.25·195 = 182.5, just above (150, 184), where the
    // yellow curtain flaps below meet.
    door.quadTo(150, 170, 175, 195);
    door.lineTo(175, 240);
    door.closeSubpath();
    p.setBrush(QColor(60, 20, 30));
    p.drawPath(door);
    p.setBrush(yellow);
    p.drawPolygon(QPolygonF({{118, 240}, {125, 195}, {150, 184}, {133, 240}}));
    p.drawPolygon(QPolygonF({{182, 240}, {175, 195}, {150, 184}, {167, 240}}));
    // Flag on the pole.
    p.setBrush(QColor(90, 60, 40));
    // The pole is centred on x = 150 and ends at y = 52, just below the apex at 50, so it seems to
    // rise from the roof tip.
    p.drawRect(QRectF(148.5, 22, 3, 30));
    p.setBrush(yellow);
    p.drawPolygon(QPolygonF({{151, 22}, {172, 28}, {151, 34}}));
    // Bunting from the apex.
    p.setPen(QPen(QColor(250, 250, 245), 1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(apex, QPointF(0, 120));
    p.drawLine(apex, QPointF(300, 120));
    p.setPen(Qt::NoPen);
    for (int i = 1; i < 7; ++i) {
        for (int side : {-1, 1}) {
            const qreal t = i / 7.0;
            // Pennants sit at t = 1/7 … 6/7 along each line. For i = 1 on the right, at = (150,
            // 50) + (150, 70) / 7 ≈ (171.4, 60). side mirrors the triangle so it points outward on
            // both lines.
            const QPointF at = apex + (QPointF(side > 0 ? 300 : 0, 120) - apex) * t;
            p.setBrush(i % 2 ? yellow : QColor(40, 170, 90));
            p.drawPolygon(QPolygonF({at, at + QPointF(side * 8, 2.5), at + QPointF(side * 3, 10)}));
        }
    }
    // Grass and a spotlight beam.
    p.setBrush(QColor(50, 130, 60));
    // Grass starts at y = 238, so it covers the lowest 2 px of the walls and door, which end at
    // 240.
    p.drawRect(QRectF(0, 238, 300, 62));
    p.setBrush(QColor(255, 255, 200, 90));
    // The half-transparent beam is drawn over the sky, tent and grass, so it tints all of them.
    p.drawPolygon(QPolygonF({{20, 300}, {60, 300}, {120, 0}, {95, 0}}));
    p.setBrush(QColor(30, 90, 40));
    for (int i = 0; i < 15; ++i)
        p.drawEllipse(QPointF(10 + i * 20, 265 + (i % 3) * 10), 6, 2);
    return c.Finish();
}

QImage Aquapark()
{
    Canvas c;
    QPainter &p = c.painter;
    FillSky(p, QColor(40, 150, 240), QColor(170, 225, 255), 150);
    DrawSun(p, {250, 40}, 18, QColor(255, 250, 200), QColor(255, 230, 120, 170));
    DrawCloud(p, {80, 45}, 0.7);

    // Hedge, lawn and a row of trees behind the pool area.
    p.fillRect(QRectF(0, 150, 300, 70), QColor(120, 190, 90));
    FillVertical(p, Ridge(160, 14, 1.1, 220), QColor(70, 150, 70), QColor(50, 120, 55));
    for (int i = 0; i < 6; ++i)
        DrawRoundTree(p, {95.0 + i * 30, 168.0 + (i % 2) * 4}, 40, QColor(60, 150, 70), QColor(100, 70, 45));

    // Slide tower.
    p.setBrush(QColor(240, 240, 235));
    p.drawRect(QRectF(40, 70, 40, 140));
    p.setBrush(QColor(250, 140, 40));
    p.drawPolygon(QPolygonF({{34, 72}, {60, 50}, {86, 72}}));
    p.setPen(QPen(QColor(200, 200, 195), 2));
    for (int y = 90; y < 210; y += 20)
        p.drawLine(QPointF(40, y), QPointF(80, y));
    p.setPen(Qt::NoPen);

    // Three curving slides.
    auto slide = [&p](const QPainterPath &path, const QColor &colour) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour.darker(130), 14, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
        p.setPen(QPen(colour, 10, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
        p.setPen(Qt::NoPen);
    };
    // The slides start at the tower (at x = 45 for green) and end at y ≈ 222–226, inside the
    // pool's top. The deck and water painted later cover their lower ends.
    QPainterPath yellowSlide(QPointF(80, 85));
    yellowSlide.cubicTo(QPointF(200, 70), QPointF(220, 150), QPointF(130, 160));
    yellowSlide.cubicTo(QPointF(80, 168), QPointF(110, 215), QPointF(160, 222));
    slide(yellowSlide, QColor(250, 210, 40));
    QPainterPath redSlide(QPointF(80, 120));
    redSlide.cubicTo(QPointF(150, 120), QPointF(100, 190), QPointF(200, 200));
    redSlide.quadTo(QPointF(230, 205), QPointF(240, 226));
    slide(redSlide, QColor(230, 50, 70));
    QPainterPath greenSlide(QPointF(45, 150));
    greenSlide.quadTo(QPointF(10, 180), QPointF(40, 224));
    slide(greenSlide, QColor(60, 190, 100));

    // Pool with tiles at the edge, swimmers and a ring.
    p.setBrush(QColor(235, 220, 190));
    p.drawRect(QRectF(0, 212, 300, 88));
    QPainterPath pool;
    pool.addRoundedRect(QRectF(12, 222, 276, 66), 24, 24);
    p.save();
    // The clip keeps the water inside the rounded pool. restore removes the clip before the
    // splashes, which sit at y = 228 near the three slide ends (x ≈ 160, 240, 40).
    p.setClipPath(pool);
    DrawWater(p, QRectF(12, 222, 276, 66), QColor(80, 210, 230), QColor(20, 140, 200), 5);
    p.restore();
    p.setBrush(QColor(255, 255, 255, 140));
    for (qreal x : {165.0, 242.0, 45.0})
        p.drawEllipse(QPointF(x, 228), 12, 4); // splashes
    p.setBrush(QColor(250, 90, 110));
    p.drawEllipse(QPointF(120, 258), 12, 7);
    // The ring's hole reuses the first water colour passed to DrawWater, so the two must change
    // together.
    p.setBrush(QColor(80, 210, 230));
    p.drawEllipse(QPointF(120, 258), 5, 3);
    p.setBrush(QColor(120, 70, 50));
    p.drawEllipse(QPointF(200, 252), 4, 4);
    p.drawEllipse(QPointF(80, 270), 4, 4);
    DrawPalm(p, {275, 215}, 95, false);
    DrawPalm(p, {250, 218}, 70, true);
    // Umbrella.
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(139, 190, 2, 25));
    p.setBrush(QColor(40, 120, 220));
    // A 180° span starting at 0° gives the upper half of the 40 × 24 box: a canopy from y = 180 to
    // 192, over the pole that begins at 190.
    p.drawChord(QRectF(120, 180, 40, 24), 0, 180 * 16);
    return c.Finish();
}

} // namespace album
