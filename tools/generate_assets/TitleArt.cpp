/*
 * Paints every title screen picture from one shared scenery image. titleScenery builds the 800 x
 * 600 photograph by passing one Dice, seeded with 1978, through the backdrop, cliff, water and
 * foreground painters in a fixed order, all clipped to kScene. It then adds the sun rays, grain,
 * the course title and the light blue frame. The other three functions start from that scenery.
 * titleBackground adds the plain labels, titleArrow cuts kArrowRect and draws the arrow on it, and
 * titleHoverLabels renders each label in its highlighted look. Because the painters take values
 * from the same Dice in turn, adding or removing a draw in one painter changes what every later
 * painter draws.
 */
#include "TitleArt.h"

#include "ArtKit.h"

#include <QPainter>
#include <QtMath>

namespace art {
namespace {

// x 20..780, y 20..580; everything outside it is covered by paintFrame.
const QRect kScene(20, 20, 760, 560);     // the photograph inside the frame
// Spans x 751..800, y 554..596 in the bottom-right corner, so it reaches the picture's right edge.
const QRect kArrowRect(751, 554, 49, 42); // the arrow picture control
// Overlaps the window's corner, x 742..780, y 546..580, so the frame colour shows behind the
// arrow.
const QRect kCornerTab(742, 546, 70, 70); // frame widened under the arrow
const QColor kFrame(168, 208, 236);

// The resting look used by titleBackground.
LabelLook plainLook()
{
    LabelLook look;
    look.plateTop = QColor(252, 248, 232, 235);
    look.plateBottom = QColor(244, 236, 208, 228);
    look.border = QColor(38, 88, 48);
    look.borderWidth = 1.6;
    look.radius = 14;
    look.ink = QColor(28, 78, 40);
    look.inkShadow = QColor(255, 255, 255, 140);
    look.font = serif(20, true);
    look.maxPx = 28;
    look.margin = 10;
    return look;
}

LabelLook hoverLook()
{
    // Starts from the plain look and changes only colours and the glow, so font, radius and
    // margins match and a hover picture lines up with its plain label.
    LabelLook look = plainLook();
    look.plateTop = QColor(255, 236, 150);
    look.plateBottom = QColor(240, 184, 62);
    look.border = QColor(168, 92, 18);
    look.ink = QColor(140, 18, 12);
    look.inkShadow = QColor(255, 246, 200, 170);
    look.glow = QColor(255, 214, 90, 210);
    return look;
}

// Leafy undergrowth: many overlapping leaf clusters in the given greens.
void paintFoliage(QPainter &p, Dice &dice, const QRectF &area, int count, const QColor &dark, const QColor &light,
                  qreal minSize, qreal maxSize)
{
    for (int i = 0; i < count; ++i) {
        // Each cluster gets a random centre inside area, a random size between minSize and
        // maxSize, and a tone t.
        const QPointF c(dice.between(area.left(), area.right()), dice.between(area.top(), area.bottom()));
        const qreal size = dice.between(minSize, maxSize);
        const qreal t = dice.between(0, 1);
        // The gradient centre is offset up and left, so each clump is lit from the top left.
        QRadialGradient shade(c + QPointF(-size * 0.3, -size * 0.4), size * 1.2);
        // The inner weight is t + 0.35, capped at 1, and the outer weight is t * 0.5, so the inner
        // weight is always the larger; t = 0.8 gives 1.0 and 0.4.
        shade.setColorAt(0, mix(dark, light, std::min(1.0, t + 0.35)));
        shade.setColorAt(1, mix(dark, light, t * 0.5));
        p.setBrush(shade);
        p.setPen(Qt::NoPen);
        p.drawPath(blob(c, size, size * dice.between(0.6, 0.9), dice, 12, 0.3));
    }
}

// A stone with a rounded top, grey-brown, its upper part grown over with moss.
void paintMossyRock(QPainter &p, Dice &dice, QPointF centre, qreal rx, qreal ry, qreal mossCover)
{
    const QPainterPath rock = blob(centre, rx, ry, dice, 11, 0.14);
    QRadialGradient stone(centre + QPointF(-rx * 0.35, -ry * 0.45), std::max(rx, ry) * 1.3);
    stone.setColorAt(0, QColor(138, 132, 118));
    stone.setColorAt(0.6, QColor(88, 84, 74));
    stone.setColorAt(1, QColor(40, 40, 36));
    p.setPen(Qt::NoPen);
    p.setBrush(stone);
    p.drawPath(rock);

    p.save();
    // IntersectClip keeps any clip already set, such as kScene, while cracks and moss stay inside
    // the stone.
    p.setClipPath(rock, Qt::IntersectClip);
    // Cracks and dark hollows.
    for (int i = 0; i < 5; ++i) {
        const QPointF a = centre + QPointF(dice.between(-rx, rx) * 0.8, dice.between(-ry, ry) * 0.6);
        p.setPen(QPen(QColor(30, 30, 26, 120), dice.between(1, 2.2)));
        p.drawLine(a, a + QPointF(dice.between(-rx, rx) * 0.4, dice.between(4, ry * 0.6)));
    }
    p.setPen(Qt::NoPen);
    // Moss: a blanket over the top, then lighter tufts catching the light.
    const qreal mossLine = centre.y() - ry + 2 * ry * mossCover;
    // The blob count grows with width: rx 44 gives 220 moss blobs.
    for (int i = 0; i < int(rx * 5); ++i) {
        const QPointF c(centre.x() + dice.between(-rx, rx), dice.between(centre.y() - ry, mossLine));
        const qreal size = dice.between(2, 6);
        // 1 at the rock's top, falling by half for each ry downwards, so moss is lighter near the
        // top.
        const qreal lightness = 1 - (c.y() - (centre.y() - ry)) / (2 * ry);
        p.setBrush(mix(QColor(40, 76, 24, 210), QColor(134, 172, 54, 210), lightness * dice.between(0.4, 1.0)));
        p.drawEllipse(c, size, size * 0.7);
    }
    for (int i = 0; i < int(rx * 2); ++i) {
        // Tufts stop 0.2 ry above the moss line, so they sit on the upper moss only.
        const QPointF c(centre.x() + dice.between(-rx, rx), dice.between(centre.y() - ry, mossLine - ry * 0.2));
        p.setBrush(QColor(172, 206, 80, 140));
        p.drawEllipse(c, 1.4, 1.0);
    }
    p.restore();
}

// A fern frond: a curved stem with tapering leaflets on both sides.
void paintFern(QPainter &p, QPointF root, qreal length, qreal angleDeg, qreal bend, const QColor &colour)
{
    p.save();
    // After this, the stem runs along local x from the root, and angleDeg sets its direction.
    p.translate(root);
    p.rotate(angleDeg);
    const int leaflets = 16;
    // A parabola: t = 1 lands at (length, bend * length), so length 100 and bend 0.2 end at (100,
    // 20).
    auto stemAt = [&](qreal t) { return QPointF(t * length, bend * t * t * length); };
    p.setPen(QPen(colour.darker(140), 1.6));
    QPainterPath stem;
    stem.moveTo(0, 0);
    for (int i = 1; i <= 20; ++i)
        stem.lineTo(stemAt(i / 20.0));
    p.drawPath(stem);
    p.setPen(Qt::NoPen);
    // Leaflets 1..15 skip the root and the tip; their size tapers from 0.95 to 0.25 of 0.16 *
    // length, 15.2 to 4 pixels for length 100.
    for (int i = 1; i < leaflets; ++i) {
        const qreal t = qreal(i) / leaflets;
        const QPointF at = stemAt(t);
        const qreal size = length * 0.16 * (1 - t * 0.8);
        for (int side : {-1, 1}) {
            p.save();
            p.translate(at);
            // Each leaflet leans 62 degrees off the stem on either side, turned by bend * 40 * t
            // to follow the curve.
            p.rotate(side * 62 + bend * 40 * t);
            // The bool side > 0 adds 0.25 toward the light green, so leaflets on one side are
            // paler.
            p.setBrush(mix(colour, QColor(170, 210, 90), 0.25 * (side > 0) + 0.15 * t));
            p.drawEllipse(QRectF(0, -size * 0.18, size, size * 0.36));
            p.restore();
        }
    }
    p.restore();
}

void paintForestBackdrop(QPainter &p, Dice &dice)
{
    // Painted on its own layer so it can be blurred as a whole; the air fill covers every pixel,
    // so no clear is needed.
    QImage back(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter b(&back);
    b.setRenderHint(QPainter::Antialiasing);
    QLinearGradient air(0, 20, 0, 600);
    air.setColorAt(0, QColor(24, 52, 30));
    air.setColorAt(0.25, QColor(88, 124, 72));
    air.setColorAt(0.5, QColor(54, 86, 48));
    air.setColorAt(1, QColor(20, 40, 24));
    b.fillRect(back.rect(), air);
    // Daylight breaking through the canopy above the falls.
    for (int i = 0; i < 26; ++i) {
        const QPointF c(dice.between(300, 700), dice.between(60, 200));
        QRadialGradient sky(c, dice.between(20, 60));
        sky.setColorAt(0, QColor(238, 244, 214, 230));
        sky.setColorAt(1, QColor(238, 244, 214, 0));
        b.setBrush(sky);
        b.setPen(Qt::NoPen);
        // The ellipse always has radius 60, but the gradient's radius is 20..60 and its outer stop
        // has alpha 0, so the area beyond the gradient adds nothing.
        b.drawEllipse(c, 60, 60);
    }
    // Far trees, hazy; then nearer leaves, darker and stronger.
    paintFoliage(b, dice, QRectF(0, 40, 800, 260), 260, QColor(52, 90, 54), QColor(150, 184, 110), 10, 30);
    // Nine semi-transparent tree trunks, each 300 tall, starting between y 40 and 120.
    for (int i = 0; i < 9; ++i) {
        const qreal x = dice.between(40, 760);
        b.setBrush(QColor(44, 40, 30, 150));
        b.drawRect(QRectF(x, dice.between(40, 120), dice.between(5, 12), 300));
    }
    // Dark foliage along the canopy at the top, then along the left and right sides, leaving x
    // 310..640 for the cliff.
    paintFoliage(b, dice, QRectF(0, 0, 800, 140), 180, QColor(14, 40, 18), QColor(70, 112, 46), 12, 34);
    paintFoliage(b, dice, QRectF(0, 120, 310, 330), 200, QColor(18, 48, 22), QColor(90, 136, 56), 12, 32);
    paintFoliage(b, dice, QRectF(640, 120, 160, 330), 120, QColor(18, 48, 22), QColor(90, 136, 56), 12, 32);
    b.end();
    // Blurring softens the whole backdrop so it reads as far away.
    p.drawImage(0, 0, blurred(back, 2));
}

QPainterPath cliffShape()
{
    // A broad rock wall with a ragged top, wider at its foot.
    Dice dice(31);
    QPainterPath cliff;
    cliff.moveTo(262, 470);
    cliff.lineTo(280, 330);
    const int steps = 14;
    for (int i = 0; i <= steps; ++i) {
        // 15 points from x 300 to 680; sin peaks at i = 7, so the middle top sits near y 150 and
        // both ends near y 250, each jittered by up to 14.
        const qreal x = 300 + i * (680 - 300) / qreal(steps);
        const qreal rise = std::sin(M_PI * i / steps);
        cliff.lineTo(x, 250 - rise * 100 + dice.between(-14, 14));
    }
    cliff.lineTo(712, 340);
    cliff.lineTo(730, 470);
    cliff.closeSubpath();
    return cliff;
}

void paintCliff(QPainter &p, Dice &dice)
{
    const QPainterPath cliff = cliffShape();
    QLinearGradient stone(300, 150, 680, 470);
    stone.setColorAt(0, QColor(106, 100, 86));
    stone.setColorAt(0.5, QColor(72, 70, 60));
    stone.setColorAt(1, QColor(36, 38, 32));
    p.setPen(Qt::NoPen);
    p.setBrush(stone);
    p.drawPath(cliff);
    p.save();
    // Keeps ledges, cracks and moss inside the cliff outline.
    p.setClipPath(cliff);
    // Ledges: slabs of lighter and darker stone stacked up the face, with
    // deep vertical cracks between the blocks.
    for (int i = 0; i < 160; ++i) {
        const QPointF c(dice.between(260, 730), dice.between(140, 470));
        const qreal w = dice.between(14, 46);
        // Any value other than 0 or 1 takes the third, mid-grey tone.
        const int tone = dice.below(3);
        p.setBrush(tone == 0 ? QColor(150, 142, 120, 60) : tone == 1 ? QColor(24, 24, 20, 80) : QColor(96, 92, 80, 90));
        p.drawPath(blob(c, w, w * dice.between(0.2, 0.4), dice, 8, 0.3));
    }
    for (int i = 0; i < 26; ++i) {
        const qreal x = dice.between(270, 720);
        const qreal y = dice.between(150, 420);
        p.setPen(QPen(QColor(18, 18, 14, 150), dice.between(1.5, 3.5)));
        p.drawLine(QPointF(x, y), QPointF(x + dice.between(-6, 6), y + dice.between(20, 70)));
    }
    p.setPen(Qt::NoPen);
    // Moss and small plants clinging to the ledges.
    for (int i = 0; i < 900; ++i) {
        // 900 small moss dots scattered over the whole face.
        const QPointF c(dice.between(260, 730), dice.between(140, 470));
        const qreal s = dice.between(1.5, 4.5);
        p.setBrush(mix(QColor(36, 72, 24, 170), QColor(132, 170, 60, 170), dice.between(0, 1)));
        p.drawEllipse(c, s, s * 0.6);
    }
    p.restore();
    // Leaves hanging over the top edge of the wall.
    p.save();
    QPainterPath rim;
    rim.addRect(250, 100, 500, 90);
    // The band y 100..190 trims the leaf clusters along the cliff's ragged top.
    p.setClipPath(rim);
    paintFoliage(p, dice, QRectF(280, 120, 440, 60), 120, QColor(20, 52, 22), QColor(96, 140, 56), 6, 16);
    p.restore();
}

// Left edge bulges from (topLeft, top) down to (bottomLeft, bottom), then across the foot and up
// the right edge, so a wider bottom makes the curtain spread as it falls.
QPainterPath fallShape(qreal topLeft, qreal topRight, qreal top, qreal bottomLeft, qreal bottomRight, qreal bottom)
{
    QPainterPath fall;
    fall.moveTo(topLeft, top);
    fall.cubicTo(topLeft - 4, top + 20, topLeft + 2, (top + bottom) / 2, bottomLeft, bottom);
    fall.lineTo(bottomRight, bottom);
    fall.cubicTo(topRight + 6, (top + bottom) / 2, topRight + 2, top + 20, topRight, top);
    fall.closeSubpath();
    return fall;
}

void paintWater(QPainter &p, Dice &dice)
{
    // Pool under the falls.
    QPainterPath pool;
    // Runs from x 170 to 780 with its foot at y 580, kScene's bottom edge.
    pool.moveTo(170, 470);
    pool.cubicTo(260, 420, 420, 415, 560, 418);
    pool.cubicTo(680, 420, 760, 440, 780, 460);
    pool.lineTo(780, 580);
    pool.lineTo(170, 580);
    pool.closeSubpath();
    QLinearGradient deep(0, 420, 0, 580);
    deep.setColorAt(0, QColor(98, 140, 130));
    deep.setColorAt(0.4, QColor(40, 84, 80));
    deep.setColorAt(1, QColor(16, 44, 44));
    p.setPen(Qt::NoPen);
    p.setBrush(deep);
    p.drawPath(pool);
    p.save();
    p.setClipPath(pool);
    // Reflection of the white water, then ripples.
    QLinearGradient shine(0, 420, 0, 540);
    shine.setColorAt(0, QColor(230, 240, 240, 150));
    shine.setColorAt(1, QColor(230, 240, 240, 0));
    p.setBrush(shine);
    p.drawRect(QRectF(410, 420, 140, 120));
    for (int i = 0; i < 90; ++i) {
        const QPointF c(dice.between(180, 780), dice.between(425, 580));
        // Ripples widen with depth: the factor is 0.5 at y 420 and 1.5 at y 580, so a draw of 30
        // at y 500 stays 30.
        const qreal w = dice.between(10, 50) * (0.5 + (c.y() - 420) / 160);
        p.setPen(QPen(QColor(210, 232, 228, int(dice.between(40, 110))), 1.2));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, so 0 to 180 * 16 draws the upper half of a flat
        // ellipse.
        p.drawArc(QRectF(c.x() - w / 2, c.y(), w, w * 0.12), 0, 180 * 16);
    }
    p.restore();

    // The falls: a broad main curtain and a thin stream to its left.
    QImage water(800, 600, QImage::Format_ARGB32_Premultiplied);
    water.fill(Qt::transparent);
    QPainter w(&water);
    w.setRenderHint(QPainter::Antialiasing);
    const QPainterPath main = fallShape(440, 520, 160, 404, 556, 440);
    // Narrow stream x 346..364 at y 236, widening to 334..382.
    const QPainterPath side = fallShape(346, 364, 236, 334, 382, 446);
    for (const QPainterPath *fall : {&main, &side}) {
        // The gradient is fixed at y 150..440 for both paths, so the side stream starts partway
        // into it.
        QLinearGradient sheet(0, 150, 0, 440);
        sheet.setColorAt(0, QColor(196, 220, 226, 240));
        sheet.setColorAt(0.4, QColor(226, 238, 242, 200));
        sheet.setColorAt(1, QColor(250, 252, 252, 235));
        w.setBrush(sheet);
        w.setPen(Qt::NoPen);
        w.drawPath(*fall);
        w.save();
        w.setClipPath(*fall);
        const QRectF box = fall->boundingRect();
        // The streak count follows path width: the main curtain spans x 404..556, giving 1824
        // streaks, and the side stream 48 wide gives 576.
        for (int i = 0; i < int(box.width() * 12); ++i) {
            const qreal x = dice.between(box.left(), box.right());
            // Starting up to 20 above the box lets streaks run in over the top edge.
            const qreal y = dice.between(box.top() - 20, box.bottom());
            const qreal len = dice.between(20, 120);
            // A streak is bluish-grey shadow only when below(3) returns 0, otherwise white.
            const bool shadow = dice.below(3) == 0;
            w.setPen(QPen(shadow ? QColor(120, 150, 160, 90) : QColor(255, 255, 255, 170), dice.between(0.6, 1.8)));
            w.drawLine(QPointF(x, y), QPointF(x + dice.between(-1.5, 1.5), y + len));
        }
        w.restore();
    }
    // Spray and mist where the water meets the pool.
    for (int i = 0; i < 120; ++i) {
        const QPointF c(dice.between(340, 600), dice.between(400, 470));
        QRadialGradient mist(c, dice.between(10, 34));
        mist.setColorAt(0, QColor(250, 252, 252, 120));
        mist.setColorAt(1, QColor(250, 252, 252, 0));
        w.setBrush(mist);
        w.setPen(Qt::NoPen);
        // Radius 34 is the largest gradient radius, so each puff fades out inside the ellipse.
        w.drawEllipse(c, 34, 34);
    }
    w.end();
    p.drawImage(0, 0, blurred(water, 1));
    // The water pours between plants on the lip of the wall.
    p.setPen(Qt::NoPen);
    // These sit near the top corners of both curtains; they are drawn after the blur, so the
    // leaves stay sharp over the water's edge.
    for (const QPointF lip : {QPointF(436, 160), QPointF(524, 160), QPointF(344, 236), QPointF(366, 236)})
        paintFoliage(p, dice, QRectF(lip.x() - 22, lip.y() - 12, 44, 16), 14, QColor(20, 54, 22), QColor(110, 156, 60),
                     4, 10);
}

void paintForeground(QPainter &p, Dice &dice)
{
    // Boulders in and around the pool, then the big mossy stones in front.
    paintMossyRock(p, dice, QPointF(330, 452), 44, 22, 0.5);
    // Later rocks cover earlier ones, so the pool boulders come first and the large near stones
    // last.
    paintMossyRock(p, dice, QPointF(612, 450), 52, 24, 0.55);
    paintMossyRock(p, dice, QPointF(690, 470), 36, 20, 0.6);
    paintMossyRock(p, dice, QPointF(460, 520), 30, 13, 0.5);
    // Rocks reaching past the picture, such as x 90 with rx 110, are cut by the kScene clip that
    // titleScenery sets.
    paintMossyRock(p, dice, QPointF(90, 420), 110, 80, 0.6);
    paintMossyRock(p, dice, QPointF(210, 520), 90, 55, 0.6);
    paintMossyRock(p, dice, QPointF(60, 560), 90, 50, 0.55);
    paintMossyRock(p, dice, QPointF(760, 540), 80, 60, 0.6);
    paintMossyRock(p, dice, QPointF(600, 575), 70, 30, 0.5);
    paintMossyRock(p, dice, QPointF(350, 585), 90, 32, 0.5);
    // Ferns in the corners.
    for (int i = 0; i < 7; ++i)
        paintFern(p, QPointF(20, 340 + i * 12), dice.between(70, 120), dice.between(-50, 10), dice.between(0.1, 0.35),
                  QColor(52, 110, 36));
    // A 180-degree turn makes these grow leftwards into the picture, and negating bend keeps them
    // drooping downwards like the left ones.
    for (int i = 0; i < 6; ++i)
        paintFern(p, QPointF(780, 300 + i * 20), dice.between(60, 110), 180 + dice.between(-10, 45),
                  -dice.between(0.1, 0.35), QColor(46, 100, 34));
}

void paintSunRays(QPainter &p)
{
    QImage rays(800, 600, QImage::Format_ARGB32_Premultiplied);
    rays.fill(Qt::transparent);
    QPainter r(&rays);
    r.setRenderHint(QPainter::Antialiasing);
    r.setPen(Qt::NoPen);
    // Every beam starts from a point 80 pixels above the picture.
    const QPointF source(520, -80);
    const qreal spreads[][2] = {{-40, 18}, {-20, 12}, {5, 22}, {30, 10}, {55, 16}};
    for (const auto &ray : spreads) {
        QPolygonF beam;
        // Each ray's first value shifts the far end by 9 pixels per unit and its second sets the
        // width; {-40, 18} ends at x 142..214, y 620.
        beam << source << source + QPointF(ray[0] * 9 - ray[1], 700) << source + QPointF(ray[0] * 9 + ray[1] * 3, 700);
        QLinearGradient fade(0, 0, 0, 600);
        fade.setColorAt(0, QColor(255, 250, 210, 46));
        fade.setColorAt(1, QColor(255, 250, 210, 0));
        r.setBrush(fade);
        r.drawPolygon(beam);
    }
    r.end();
    // Heavy blurring turns the hard-edged triangles into soft shafts of light.
    p.drawImage(0, 0, blurred(rays, 6));
}

void paintTitle(QPainter &p)
{
    // Darken the canopy behind the title so the letters stand out.
    QLinearGradient veil(0, 20, 0, 140);
    veil.setColorAt(0, QColor(6, 20, 10, 170));
    veil.setColorAt(1, QColor(6, 20, 10, 0));
    // Alpha 170 at the top fades to 0 by y 140.
    p.fillRect(QRectF(20, 20, 760, 120), veil);

    const QRectF band(40, 24, 640, 100);
    const QFont small = serif(22, false, true);
    QFont big = serif(54, true);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    drawCentredLines(p, QRectF(band.left(), 26, band.width(), 30), {QStringLiteral("Электронный учебник")}, small,
                     QColor(236, 226, 180), QColor(0, 0, 0, 180));

    // Large title with a dark outline and a warm fill.
    QPainterPath letters;
    const QString title = QStringLiteral("ГЕОГРАФИЯ ТУРИЗМА");
    const QFontMetricsF metrics(big);
    // Centred on band, at x 360 rather than the picture's middle, with its baseline at y 104.
    letters.addText(QPointF(band.center().x() - metrics.horizontalAdvance(title) / 2, 104), big, title);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow copy sits 2.5, 3 down and right; save and restore drop the shift before the real
    // letters.
    p.translate(2.5, 3);
    p.setPen(QPen(QColor(0, 0, 0, 120), 4));
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawPath(letters);
    p.restore();
    QLinearGradient gold(0, 62, 0, 106);
    gold.setColorAt(0, QColor(255, 250, 222));
    gold.setColorAt(1, QColor(238, 206, 120));
    p.setPen(QPen(QColor(36, 60, 30), 1.4));
    p.setBrush(gold);
    p.drawPath(letters);
}

void paintFrame(QPainter &p)
{
    QPainterPath frame;
    frame.addRect(0, 0, 800, 600);
    QPainterPath hole;
    hole.addRect(kScene);
    QPainterPath tab;
    tab.addRoundedRect(kCornerTab, 12, 12);
    // Removing the tab from the window first leaves the rounded tab inside the frame ring.
    const QPainterPath ring = frame.subtracted(hole.subtracted(tab));
    p.setPen(Qt::NoPen);
    p.setBrush(kFrame);
    p.drawPath(ring);
    // Light outer edge, a darker lip where the frame meets the picture.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(226, 242, 252), 2));
    p.drawRect(QRectF(1, 1, 798, 598));
    p.setPen(QPen(QColor(90, 138, 178), 2));
    // The dark lip follows the notched window outline, so it bends around the tab.
    p.drawPath(hole.subtracted(tab));
    p.setPen(QPen(QColor(196, 226, 246), 1));
    p.drawRect(QRectF(kScene).adjusted(-3.5, -3.5, 3.5, 3.5));
}

} // namespace

// Each rectangle both positions a plain label and sets the area cut out for its hover picture.
QList<TitleLabel> titleLabels()
{
    return {{QRect(91, 144, 190, 82), QStringLiteral("О курсе")},
            {QRect(216, 274, 159, 73), QStringLiteral("Цели и задачи")},
            {QRect(366, 398, 178, 69), QStringLiteral("Приобретаемые навыки")},
            {QRect(553, 501, 189, 69), QStringLiteral("Использованные литературы")}};
}

QImage titleScenery()
{
    // Not cleared: the backdrop covers kScene, and paintFrame later covers everything outside it.
    QImage image(800, 600, QImage::Format_RGB32);
    Dice dice(1978);
    {
        // This painter's block ends before addGrain works on the image.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Keeps the first phase inside the photograph.
        p.setClipRect(kScene);
        paintForestBackdrop(p, dice);
        // The cliff goes on its own cleared layer so it can be blurred alone.
        QImage wall(800, 600, QImage::Format_ARGB32_Premultiplied);
        wall.fill(Qt::transparent);
        {
            QPainter w(&wall);
            w.setRenderHint(QPainter::Antialiasing);
            paintCliff(w, dice);
        }
        p.drawImage(0, 0, blurred(wall, 1)); // a touch of softness, like a lens
        paintWater(p, dice);
        paintForeground(p, dice);
        paintSunRays(p);
    }
    // Applied before the title and frame, so those do not receive grain.
    addGrain(image, 4, 7);
    // A second painter with no clip, so the frame can reach the image's edges.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintTitle(p);
    paintFrame(p);
    return image;
}

QImage titleBackground(const QImage &scenery)
{
    // A QImage copy is shared until written, so painting here leaves the caller's scenery
    // unchanged.
    QImage image = scenery;
    QPainter p(&image);
    for (const TitleLabel &label : titleLabels())
        drawLabel(p, label.rect, label.text, plainLook());
    return image;
}

QImage titleArrow(const QImage &scenery)
{
    // The piece under the arrow is 49 x 42; the arrow spans x 7..43 and y 6..36 inside it.
    QImage arrow = scenery.copy(kArrowRect);
    QPainter p(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A fat arrow pointing right, centred in the picture.
    shape.moveTo(7, 15);
    shape.lineTo(24, 15);
    shape.lineTo(24, 6);
    shape.lineTo(43, 21);
    shape.lineTo(24, 36);
    shape.lineTo(24, 27);
    shape.lineTo(7, 27);
    shape.closeSubpath();
    // A translucent shadow 1.5 pixels down and right, then back to the origin for the arrow
    // itself.
    p.translate(1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 50, 100, 90));
    p.drawPath(shape);
    p.translate(-1.5, -1.5);
    QLinearGradient blue(0, 6, 0, 36);
    blue.setColorAt(0, QColor(96, 164, 240));
    blue.setColorAt(0.5, QColor(28, 96, 206));
    blue.setColorAt(1, QColor(14, 58, 150));
    p.setBrush(blue);
    p.setPen(QPen(QColor(10, 40, 110), 1.2));
    p.drawPath(shape);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    // A thin light line along the top of the shaft.
    p.drawLine(QPointF(9, 17), QPointF(25, 17));
    return arrow;
}

QList<QImage> titleHoverLabels(const QImage &scenery)
{
    QList<QImage> pictures;
    // Each hover picture is built on the same scenery and rectangle as its plain label.
    for (const TitleLabel &label : titleLabels())
        pictures.append(labelPicture(scenery, label.rect, label.text, hoverLook()));
    return pictures;
}

} // namespace art
