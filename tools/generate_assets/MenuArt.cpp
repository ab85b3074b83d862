/*
 * Paints the pictures of the modules menu as an 800 x 600 collage. menuScenery layers tinted map
 * paper, a compass rose, four small painted photographs pasted at slight angles with blurred
 * shadows, the title, the bottom bar of captions and the window buttons; whatever is painted later
 * covers what came before. menuBackground and menuHighlights both start from that scenery and draw
 * each module's label at the same highlight rectangle, once in the plain look and once in the
 * highlight look, so a highlight picture lies exactly over its plain label. kBarTop is shared by
 * the paper, which stops above it, and by the bar, which fills from it down to the bottom edge.
 */
#include "MenuArt.h"

#include "ArtKit.h"

#include <QPainter>
#include <QtMath>
#include <functional>

namespace art {
namespace {

// The bar is 600 - 528 = 72 px high.
constexpr int kBarTop = 528;

LabelLook plainLook()
{
    LabelLook look;
    look.plateTop = QColor(226, 240, 253);
    look.plateBottom = QColor(186, 214, 242);
    look.border = QColor(72, 122, 192);
    look.borderWidth = 1.5;
    look.radius = 13;
    look.ink = QColor(22, 62, 158);
    look.inkShadow = QColor(255, 255, 255, 150);
    look.font = serif(18, true);
    look.maxLines = 3;
    look.maxPx = 19;
    look.margin = 9;
    return look;
}

// Starts from plainLook, so font, radius, line limit and margin match the plain label and only the
// colours and border width change when the highlight replaces it.
LabelLook highlightLook()
{
    LabelLook look = plainLook();
    look.plateTop = QColor(255, 255, 255);
    look.plateBottom = QColor(236, 244, 255);
    look.border = QColor(200, 0, 160);
    look.borderWidth = 2;
    look.ink = QColor(200, 0, 160);
    look.inkShadow = QColor(255, 210, 245, 200);
    return look;
}

// ---- the painted photographs ------------------------------------------------

QImage canvas(QSize size)
{
    // Each photograph gets an opaque white ground, so nothing behind the pasted card shows through
    // its picture.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

void sky(QPainter &p, const QRectF &area, const QColor &top, const QColor &horizon)
{
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, horizon);
    p.fillRect(area, g);
}

// Each cloud is five translucent ellipses whose centres sit 7 px apart, from 14 px left to 14 px
// right of a random centre, each moved up or down by at most 3 px; where they overlap, the white
// builds up into a brighter core.
void clouds(QPainter &p, Dice &dice, const QRectF &area, int count)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(dice.between(area.left(), area.right()), dice.between(area.top(), area.bottom()));
        for (int k = 0; k < 5; ++k) {
            p.setBrush(QColor(255, 255, 255, 150));
            p.drawEllipse(c + QPointF(k * 7 - 14, dice.between(-3, 3)), dice.between(6, 11), dice.between(4, 7));
        }
    }
}

void sea(QPainter &p, Dice &dice, const QRectF &area, const QColor &near, const QColor &far)
{
    // The far colour is at the top and the near colour at the bottom, the reverse of the parameter
    // order.
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, far);
    g.setColorAt(1, near);
    p.fillRect(area, g);
    // One streak per 60 square pixels, so the cruise ship's 220 x 56 sea gets 205 streaks. depth
    // runs from 0 at the horizon to 1 at the near edge, so streaks grow from 2 px to 10 px long,
    // giving perspective.
    for (int i = 0; i < int(area.width() * area.height() / 60); ++i) {
        const qreal y = dice.between(area.top() + 1, area.bottom());
        const qreal x = dice.between(area.left(), area.right());
        const qreal depth = (y - area.top()) / area.height();
        p.setPen(QPen(QColor(255, 255, 255, int(60 + 80 * dice.between(0, 1))), 0.8));
        p.drawLine(QPointF(x, y), QPointF(x + 2 + 8 * depth, y));
    }
}

QImage cruiseShipPhoto()
{
    // The sky ends at y 84, where the sea begins and fills the remaining 56 px.
    QImage image = canvas(QSize(220, 140));
    Dice dice(11);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, QRectF(0, 0, 220, 84), QColor(92, 156, 226), QColor(206, 230, 248));
    clouds(p, dice, QRectF(10, 10, 200, 40), 4);
    // A far shore and the open sea.
    p.setBrush(QColor(110, 150, 150));
    p.setPen(Qt::NoPen);
    // Drawn before the sea, so the sea's fill covers any part of the shore below the horizon at y
    // 84.
    p.drawPath(blob(QPointF(20, 84), 50, 9, dice, 10, 0.2));
    sea(p, dice, QRectF(0, 84, 220, 56), QColor(18, 70, 128), QColor(64, 134, 188));
    // Wake behind the stern.
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.4));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(36, 104 + i), QPointF(2, 110 + i * 4));
    // Hull: white above a dark blue band, bow to the right.
    QPolygonF hull;
    // The hull narrows from 28..198 at the top to 40..184 at the waterline; the dark band reuses
    // that lower edge so it follows the sloped bow and stern.
    hull << QPointF(28, 86) << QPointF(198, 84) << QPointF(184, 107) << QPointF(40, 107);
    p.setPen(QPen(QColor(70, 80, 96), 0.8));
    p.setBrush(QColor(248, 250, 252));
    p.drawPolygon(hull);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(22, 38, 86));
    p.drawPolygon(QPolygonF() << QPointF(36, 100) << QPointF(189, 100) << QPointF(184, 107) << QPointF(40, 107));
    // Decks stepping up, rows of windows, and a red funnel.
    const QRectF decks[] = {{48, 74, 124, 12}, {60, 63, 100, 11}, {76, 54, 66, 9}};
    // Windows are 3 px squares every 5 px with 3 px margins; the lowest deck, 48..172, gets 24 of
    // them.
    for (const QRectF &deck : decks) {
        p.setBrush(QColor(240, 244, 248));
        p.setPen(QPen(QColor(150, 160, 175), 0.6));
        p.drawRect(deck);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 70, 120));
        for (qreal x = deck.left() + 3; x < deck.right() - 3; x += 5)
            p.drawRect(QRectF(x, deck.top() + 3, 3, 3));
    }
    p.setBrush(QColor(24, 60, 110));
    // Portholes every 6 px along y 93, in the white strip above the dark band that starts at y
    // 100.
    for (qreal x = 44; x < 180; x += 6)
        p.drawEllipse(QPointF(x, 93), 1.3, 1.3);
    p.setBrush(QColor(200, 40, 36));
    // The funnel's bottom, 38 + 16 = 54, meets the top of the highest deck; its black cap is the
    // top 4 px.
    p.drawRect(QRectF(116, 38, 16, 16));
    p.setBrush(QColor(30, 30, 34));
    p.drawRect(QRectF(116, 38, 16, 4));
    p.setBrush(QColor(230, 230, 230, 120));
    p.drawEllipse(QPointF(112, 30), 9, 5);
    return image;
}

QImage resortPhoto()
{
    // The sky runs to y 56 and the sea from 56 to 82; the beach starts higher than 82 so no gap is
    // left between them.
    QImage image = canvas(QSize(170, 120));
    Dice dice(12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, QRectF(0, 0, 170, 56), QColor(70, 146, 222), QColor(190, 226, 246));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 244, 190));
    p.drawEllipse(QPointF(140, 18), 9, 9);
    sea(p, dice, QRectF(0, 56, 170, 26), QColor(40, 170, 190), QColor(30, 120, 180));
    QLinearGradient sand(0, 80, 0, 120);
    sand.setColorAt(0, QColor(246, 228, 182));
    sand.setColorAt(1, QColor(222, 196, 146));
    p.setPen(Qt::NoPen);
    p.setBrush(sand);
    QPainterPath beach;
    beach.moveTo(0, 84);
    beach.cubicTo(60, 76, 120, 82, 170, 78);
    beach.lineTo(170, 120);
    beach.lineTo(0, 120);
    p.drawPath(beach);
    // White hotels with blue windows on the left.
    const QRectF hotels[] = {{6, 22, 30, 58}, {34, 34, 26, 46}, {58, 44, 22, 36}};
    for (const QRectF &h : hotels) {
        p.setBrush(QColor(246, 246, 240));
        p.drawRect(h);
        p.setBrush(QColor(60, 120, 180));
        for (qreal y = h.top() + 4; y < h.bottom() - 4; y += 6)
            for (qreal x = h.left() + 3; x < h.right() - 3; x += 5)
                p.drawRect(QRectF(x, y, 3, 3));
    }
    // Palms.
    for (const QPointF root : {QPointF(96, 100), QPointF(124, 96)}) {
        p.setPen(QPen(QColor(120, 84, 44), 2.4));
        QPainterPath trunk;
        trunk.moveTo(root);
        // Each trunk bends up to a crown 44 px above and 6 px right of its root.
        trunk.quadTo(root + QPointF(-2, -22), root + QPointF(6, -44));
        p.drawPath(trunk);
        const QPointF crown = root + QPointF(6, -44);
        p.setPen(QPen(QColor(40, 130, 50), 2.2, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 7; ++k) {
            // Seven fronds at 200° to 344° in 24° steps; because y grows downward, these angles
            // fan the fronds upward from left to right, and the extra +6 on the end point makes
            // them droop.
            const qreal a = qDegreesToRadians(200.0 + k * 24);
            QPainterPath frond;
            frond.moveTo(crown);
            frond.quadTo(crown + QPointF(std::cos(a) * 10, std::sin(a) * 10 - 4),
                         crown + QPointF(std::cos(a) * 18, std::sin(a) * 12 + 6));
            p.drawPath(frond);
        }
    }
    // Sun umbrellas on the beach.
    const QColor shades[] = {QColor(230, 60, 50), QColor(250, 190, 40), QColor(40, 150, 220), QColor(240, 110, 160)};
    for (int i = 0; i < 4; ++i) {
        // Umbrellas are 36 px apart, every second one 6 px lower.
        const QPointF top(20 + i * 36, 96 + (i % 2) * 6);
        p.setPen(QPen(QColor(90, 80, 70), 1));
        p.drawLine(top, top + QPointF(0, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(shades[i]);
        // Angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the 20 x 12
        // ellipse, a dome above the 12 px pole.
        p.drawChord(QRectF(top.x() - 10, top.y() - 6, 20, 12), 0, 180 * 16);
    }
    return image;
}

QImage gardenStatuePhoto()
{
    QImage image = canvas(QSize(110, 150));
    Dice dice(13);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, QRectF(0, 0, 110, 70), QColor(150, 196, 236), QColor(226, 238, 244));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 30; ++i) {
        p.setBrush(mix(QColor(30, 80, 40), QColor(90, 140, 70), dice.between(0, 1)));
        p.drawPath(blob(QPointF(dice.between(0, 110), dice.between(20, 75)), dice.between(10, 20), dice.between(10, 18),
                        dice));
    }
    // Clipped hedges and a gravel walk.
    p.setBrush(QColor(48, 104, 48));
    // The hedge band covers the lower part of the foliage blobs, which reach down to y 75 plus
    // their size.
    p.drawRect(QRectF(0, 78, 110, 20));
    QLinearGradient gravel(0, 96, 0, 150);
    gravel.setColorAt(0, QColor(214, 200, 170));
    gravel.setColorAt(1, QColor(190, 172, 136));
    p.setBrush(gravel);
    // The gravel walk widens from 22 px at y 96 to the full width at the bottom, with lawns
    // filling the two triangles at its sides.
    p.drawPolygon(QPolygonF() << QPointF(44, 96) << QPointF(66, 96) << QPointF(110, 150) << QPointF(0, 150));
    p.setBrush(QColor(70, 126, 56));
    p.drawPolygon(QPolygonF() << QPointF(0, 96) << QPointF(44, 96) << QPointF(0, 150));
    p.drawPolygon(QPolygonF() << QPointF(66, 96) << QPointF(110, 96) << QPointF(110, 150));
    // A marble figure on a pedestal, lit from the left.
    auto statue = [&](QPointF base, qreal scale) {
        p.save();
        p.translate(base);
        p.scale(scale, scale);
        // The gradient is in local units, so the left-to-right light scales with each statue.
        QLinearGradient marble(-12, 0, 12, 0);
        marble.setColorAt(0, QColor(250, 250, 246));
        marble.setColorAt(1, QColor(168, 168, 162));
        p.setBrush(marble);
        p.setPen(QPen(QColor(120, 120, 116), 0.6));
        p.drawRect(QRectF(-11, -22, 22, 22)); // pedestal
        p.drawRect(QRectF(-13, -25, 26, 4));
        QPainterPath figure;
        figure.moveTo(-8, -25);
        figure.cubicTo(-9, -45, -7, -60, -5, -66);
        figure.lineTo(5, -66);
        figure.cubicTo(8, -58, 10, -44, 8, -25);
        figure.closeSubpath();
        p.drawPath(figure);
        p.drawEllipse(QPointF(0, -71), 5, 6);
        // A raised arm holding a garland.
        p.setPen(QPen(QColor(190, 190, 184), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, -62), QPointF(13, -76));
        p.restore();
    };
    statue(QPointF(30, 124), 0.95);
    // The smaller statue stands higher up the picture, so it reads as further back.
    statue(QPointF(86, 104), 0.55);
    return image;
}

QImage hikersPhoto()
{
    QImage image = canvas(QSize(200, 130));
    Dice dice(14);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, QRectF(0, 0, 200, 80), QColor(46, 112, 206), QColor(178, 212, 240));
    clouds(p, dice, QRectF(100, 6, 90, 20), 2);
    // Snow peaks, a green valley side and the near slope with a trail.
    p.setPen(Qt::NoPen);
    QPolygonF peaks;
    peaks << QPointF(0, 80) << QPointF(30, 36) << QPointF(52, 52) << QPointF(86, 18) << QPointF(120, 50)
          << QPointF(150, 30) << QPointF(200, 70) << QPointF(200, 90) << QPointF(0, 90);
    QLinearGradient rock(0, 18, 0, 90);
    rock.setColorAt(0, QColor(150, 150, 160));
    rock.setColorAt(1, QColor(92, 100, 110));
    p.setBrush(rock);
    p.drawPolygon(peaks);
    p.setBrush(QColor(250, 252, 255));
    // Each snow cap starts at the summit vertex of the rock polygon: (86, 18), (30, 36) and (150,
    // 30).
    p.drawPolygon(QPolygonF() << QPointF(86, 18) << QPointF(100, 31) << QPointF(92, 30) << QPointF(84, 36)
                              << QPointF(76, 29));
    p.drawPolygon(QPolygonF() << QPointF(30, 36) << QPointF(39, 44) << QPointF(30, 43) << QPointF(24, 45));
    p.drawPolygon(QPolygonF() << QPointF(150, 30) << QPointF(162, 40) << QPointF(150, 39) << QPointF(142, 42));
    p.setBrush(QColor(96, 140, 84));
    p.drawPolygon(QPolygonF() << QPointF(0, 78) << QPointF(70, 70) << QPointF(140, 82) << QPointF(200, 76)
                              << QPointF(200, 130) << QPointF(0, 130));
    QLinearGradient slope(0, 70, 0, 130);
    slope.setColorAt(0, QColor(128, 160, 76));
    slope.setColorAt(1, QColor(80, 112, 48));
    p.setBrush(slope);
    p.drawPolygon(QPolygonF() << QPointF(0, 130) << QPointF(0, 100) << QPointF(200, 62) << QPointF(200, 130));
    p.setPen(QPen(QColor(200, 180, 140), 3));
    // The trail rises about 0.29 px per pixel to the right.
    p.drawLine(QPointF(10, 126), QPointF(196, 72));
    // Three walkers in bright jackets going up the trail.
    const QColor jackets[] = {QColor(220, 40, 40), QColor(240, 170, 30), QColor(40, 90, 200)};
    for (int i = 0; i < 3; ++i) {
        // Feet at (70, 108), (100, 99) and (130, 90) lie on the trail line, whose height there is
        // about 108.6, 99.9 and 91.2.
        const QPointF foot(70 + i * 30, 108 - i * 9);
        p.setPen(QPen(QColor(40, 40, 50), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(foot + QPointF(0, -12), foot + QPointF(-3, 0));
        p.drawLine(foot + QPointF(0, -12), foot + QPointF(4, -1));
        p.setPen(Qt::NoPen);
        p.setBrush(jackets[i]);
        p.drawRoundedRect(QRectF(foot.x() - 3, foot.y() - 24, 7, 13), 2, 2);
        p.setBrush(QColor(70, 60, 50));
        // The rucksack sits left of the body, behind walkers heading right and uphill.
        p.drawRoundedRect(QRectF(foot.x() - 7, foot.y() - 23, 5, 9), 1.5, 1.5); // rucksack
        p.setBrush(QColor(236, 200, 170));
        p.drawEllipse(foot + QPointF(1, -27), 3, 3);
        p.setPen(QPen(QColor(60, 50, 40), 1));
        p.drawLine(foot + QPointF(5, -18), foot + QPointF(9, 0)); // walking pole
    }
    return image;
}

// Pastes a photograph with a white border and a soft shadow, slightly turned.
void pastePhoto(QPainter &p, const QImage &photo, QPointF centre, qreal angle)
{
    const qreal border = 5;
    // The card is centred on the origin so that after translate and rotate it turns about centre;
    // for the 220 x 140 ship it spans -115..115 by -75..75.
    const QRectF card(-photo.width() / 2.0 - border, -photo.height() / 2.0 - border, photo.width() + 2 * border,
                      photo.height() + 2 * border);
    // The shadow is painted on its own 800 x 600 layer and drawn at 0, 0, so it lines up only when
    // p paints on an 800 x 600 image without a transform.
    QImage shadow(800, 600, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter s(&shadow);
        s.setRenderHint(QPainter::Antialiasing);
        s.translate(centre + QPointF(4, 5));
        s.rotate(angle);
        s.fillRect(card, QColor(20, 50, 60, 120));
    }
    p.drawImage(0, 0, blurred(shadow, 3));
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(QPen(QColor(200, 206, 206), 0.8));
    p.setBrush(QColor(253, 253, 250));
    p.drawRect(card);
    // The target is the card minus its border, exactly the photo's size, so the picture is turned
    // but not resized.
    p.drawImage(card.adjusted(border, border, -border, -border), photo);
    p.restore();
}

// ---- the rest of the scenery ------------------------------------------------

void paintPaper(QPainter &p, Dice &dice)
{
    // The diagonal gradient spans the whole image, but only the part above the bar is filled.
    QLinearGradient wash(0, 0, 800, 600);
    wash.setColorAt(0, QColor(226, 244, 240));
    wash.setColorAt(0.5, QColor(206, 234, 232));
    wash.setColorAt(1, QColor(182, 220, 226));
    p.fillRect(QRect(0, 0, 800, kBarTop), wash);
    // Faint lines of latitude and longitude, like an old map under the collage.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(Qt::NoBrush);
    // Latitude ellipses shrink in width from 520 to 400 and grow in height from 40 to 250 as
    // abs(i) grows; longitudes keep half-height 420 and widen in 60 px steps, so most run off the
    // image.
    for (int i = -3; i <= 3; ++i)
        p.drawEllipse(QPointF(400, 300), 520 - std::abs(i) * 40, 40 + std::abs(i) * 70);
    for (int i = 0; i < 9; ++i)
        p.drawEllipse(QPointF(400, 300), 60 + i * 60, 420);
    // Soft light spots.
    for (int i = 0; i < 14; ++i) {
        const QPointF c(dice.between(0, 800), dice.between(0, kBarTop));
        // Each spot's gradient radius is random, but the ellipse is always 110, so past the
        // gradient radius the brush stays at the end colour, which is fully transparent.
        QRadialGradient spot(c, dice.between(40, 110));
        spot.setColorAt(0, QColor(255, 255, 255, 70));
        spot.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(spot);
        p.drawEllipse(c, 110, 110);
    }
}

void paintCompassRose(QPainter &p, QPointF centre, qreal radius)
{
    p.save();
    p.translate(centre);
    p.setPen(QPen(QColor(60, 110, 170, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), radius * 0.72, radius * 0.72);
    // Even points reach the full radius and odd ones 0.55 of it; each point is two half-triangles,
    // light on one side and blue on the other, and the inner save and restore let each rotation
    // start from north.
    for (int i = 0; i < 8; ++i) {
        const qreal length = i % 2 ? radius * 0.55 : radius;
        p.save();
        p.rotate(i * 45);
        p.setPen(QPen(QColor(50, 100, 160, 170), 0.8));
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawPolygon(QPolygonF() << QPointF(0, -length) << QPointF(length * 0.16, 0) << QPointF(0, 0));
        p.setBrush(QColor(70, 130, 200, 170));
        p.drawPolygon(QPolygonF() << QPointF(0, -length) << QPointF(-length * 0.16, 0) << QPointF(0, 0));
        p.restore();
    }
    p.setPen(QColor(40, 80, 140, 200));
    p.setFont(serif(11, true));
    // The letter sits in a 16 x 14 box centred just above the tip of the north point.
    p.drawText(QRectF(-8, -radius - 15, 16, 14), Qt::AlignCenter, QStringLiteral("С"));
    p.restore();
}

void paintTitle(QPainter &p)
{
    // The band runs from x 300 to 690: a subtitle strip from y 22 to 46, the title with its
    // baseline at 86, and a rule at 96.
    const QRectF band(300, 14, 390, 90);
    drawCentredLines(p, QRectF(band.left(), 22, band.width(), 24), {QStringLiteral("Электронный учебник")},
                     serif(20, false, true), QColor(40, 90, 120), QColor(255, 255, 255, 200));
    const QString title = QStringLiteral("ГЕОГРАФИЯ ТУРИЗМА");
    QFont big = fittingFont(serif(40, true), title, QSizeF(band.width() - 10, 50), 1, 40, 20);
    QPainterPath letters;
    // Centred by measuring the fitted font's advance and starting half of it left of the band's
    // middle.
    letters.addText(QPointF(band.center().x() - QFontMetricsF(big).horizontalAdvance(title) / 2, 86), big, title);
    // The 5 px white stroke is drawn first and the fill second, so the fill covers the inner half
    // and leaves a 2.5 px halo.
    p.setPen(QPen(QColor(255, 255, 255, 200), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters);
    QLinearGradient ink(0, 56, 0, 88);
    ink.setColorAt(0, QColor(40, 110, 200));
    ink.setColorAt(1, QColor(16, 52, 130));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(letters);
    // A thin rule under the title.
    QLinearGradient rule(band.left(), 0, band.right(), 0);
    rule.setColorAt(0, QColor(40, 100, 170, 0));
    rule.setColorAt(0.5, QColor(40, 100, 170, 200));
    rule.setColorAt(1, QColor(40, 100, 170, 0));
    p.fillRect(QRectF(band.left() + 20, 96, band.width() - 40, 1.5), rule);
}

void paintBottomBar(QPainter &p)
{
    const QRectF bar(0, kBarTop, 800, 600 - kBarTop);
    QLinearGradient teal(bar.topLeft(), bar.bottomLeft());
    teal.setColorAt(0, QColor(44, 128, 138));
    teal.setColorAt(0.5, QColor(26, 96, 110));
    teal.setColorAt(1, QColor(16, 70, 84));
    p.fillRect(bar, teal);
    // A light line over a dark one gives the bar's top edge a bevel.
    p.fillRect(QRectF(0, kBarTop, 800, 1), QColor(170, 222, 222));
    p.fillRect(QRectF(0, kBarTop + 1, 800, 1), QColor(12, 56, 66));
    // Thin separators between the captions.
    for (qreal x : {104.5, 218.5, 320.5, 512.5, 596.5, 694.5}) {
        p.fillRect(QRectF(x, kBarTop + 10, 1, 52), QColor(120, 190, 196, 150));
        p.fillRect(QRectF(x + 1, kBarTop + 10, 1, 52), QColor(8, 48, 58, 150));
    }
    const QColor light(250, 252, 246);
    const QColor shadow(0, 30, 40, 190);
    for (const MenuCaption &caption : menuBarCaptions()) {
        const QStringList lines = caption.text.split(QLatin1Char('\n'));
        // The font is fitted to the caption with its line break turned into a space, 2 px narrower
        // than its rectangle, and given the number of lines it is split into.
        const QFont font =
            fittingFont(sans(15, true), caption.text.simplified(),
                        QSizeF(caption.rect.width() - 2, caption.rect.height()), int(lines.size()), 15, 9);
        drawCentredLines(p, caption.rect, lines, font, light, shadow);
    }
    // The mark in the middle: two short rules around a small globe.
    const QPointF centre(416, 564);
    p.setPen(Qt::NoPen);
    // The rules run from 348 to 398 and from 434 to 484, leaving a gap around the globe, which
    // spans 405..427.
    for (qreal y : {558.0, 570.0}) {
        p.fillRect(QRectF(348, y, 50, 2), QColor(210, 236, 230));
        p.fillRect(QRectF(434, y, 50, 2), QColor(210, 236, 230));
    }
    p.setPen(QPen(QColor(210, 236, 230), 1.5));
    p.setBrush(QColor(60, 150, 160));
    p.drawEllipse(centre, 11, 11);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 5, 11);
    p.drawLine(centre - QPointF(11, 0), centre + QPointF(11, 0));
    // The screen's name at the right end.
    drawCentredLines(p, QRectF(700, 548, 92, 34), {QStringLiteral("Модуль")}, serif(20, true, true),
                     QColor(200, 236, 232), shadow);
}

// A window title-bar button: light plate, dark glyph.
void paintWindowButton(QPainter &p, const QRectF &rect, const std::function<void(QPainter &, const QRectF &)> &glyph)
{
    // The glyph runs inside the same save and restore, so settings it changes, such as the close
    // button's antialiasing, do not reach later drawing.
    p.save();
    QLinearGradient plate(rect.topLeft(), rect.bottomLeft());
    plate.setColorAt(0, QColor(250, 252, 255));
    plate.setColorAt(1, QColor(204, 218, 232));
    p.setPen(QPen(QColor(96, 120, 150), 1));
    p.setBrush(plate);
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rect.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    glyph(p, rect);
    p.restore();
}

void paintWindowButtons(QPainter &p)
{
    const QColor ink(28, 40, 64);
    // A 3 px bar 8 px above the bottom of the 23 x 25 button.
    paintWindowButton(p, QRectF(699, 6, 23, 25), [&](QPainter &g, const QRectF &r) {
        g.fillRect(QRectF(r.left() + 6, r.bottom() - 8, r.width() - 12, 3), ink);
    });
    paintWindowButton(p, QRectF(731, 4, 28, 27), [&](QPainter &g, const QRectF &r) {
        // The front window, drawn second, is 4 px left and 5 px lower and covers the back one;
        // each has a 3 px dark title strip.
        const QRectF back(r.left() + 10, r.top() + 6, 12, 10);
        const QRectF front(r.left() + 6, r.top() + 11, 12, 10);
        for (const QRectF &w : {back, front}) {
            g.setPen(QPen(ink, 1));
            g.setBrush(QColor(236, 242, 250));
            g.drawRect(w.adjusted(0.5, 0.5, -0.5, -0.5));
            g.fillRect(QRectF(w.left(), w.top(), w.width(), 3), ink);
        }
    });
    paintWindowButton(p, QRectF(768, 5, 23, 23), [&](QPainter &g, const QRectF &r) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
        // Inset by 7 on each side, the cross spans 9 x 9 px in the 23 px button.
        const QRectF x = r.adjusted(7, 7, -7, -7);
        g.drawLine(x.topLeft(), x.bottomRight());
        g.drawLine(x.topRight(), x.bottomLeft());
    });
}

} // namespace

QList<MenuModule> menuModules()
{
    // Modules step down and to the right, one per row. highlight is where the label is painted in
    // both the background and the highlight pictures; hotSpot differs from it by a few pixels.
    return {
        {QRect(37, 33, 161, 61), QRect(38, 34, 163, 62), QStringLiteral("Рекреационная география")},
        {QRect(87, 126, 233, 63), QRect(87, 126, 231, 60), QStringLiteral("Теоретические основы географии туризма")},
        {QRect(134, 211, 284, 62), QRect(133, 212, 281, 60),
         QStringLiteral("Предпосылки формирования туристских районов")},
        {QRect(235, 296, 258, 64), QRect(236, 298, 257, 61),
         QStringLiteral("Методика рекреационной оценки территории")},
        {QRect(401, 386, 216, 64), QRect(400, 387, 216, 61), QStringLiteral("Туризм как отрасль народного хозяйства")},
        {QRect(536, 473, 223, 45), QRect(539, 473, 220, 43), QStringLiteral("Туристская индустрия")}};
}

QList<MenuCaption> menuBarCaptions()
{
    // The two-line captions get taller rectangles, 41 and 40 px, than the one-line ones at 25 or
    // 26 px.
    return {{QRect(8, 536, 89, 41), QStringLiteral("Авторский\nколлектив")},
            {QRect(112, 560, 101, 26), QStringLiteral("Инструкция")},
            {QRect(225, 553, 87, 40), QStringLiteral("Основные\nтермины")},
            {QRect(525, 562, 46, 25), QStringLiteral("Тест")},
            {QRect(612, 560, 76, 25), QStringLiteral("Задания")}};
}

QImage menuScenery()
{
    // Format_RGB32 has no alpha; paintPaper and paintBottomBar together fill every row, 0..528 and
    // 528..600. Each photograph constructs its own Dice from its own constant instead of drawing
    // from this one.
    QImage image(800, 600, QImage::Format_RGB32);
    Dice dice(2024);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPaper(p, dice);
    paintCompassRose(p, QPointF(250, 62), 34);
    // The photos are pasted after the paper and before the title and bar, so the title and bar
    // paint over any overlap.
    pastePhoto(p, cruiseShipPhoto(), QPointF(598, 186), -4);
    pastePhoto(p, resortPhoto(), QPointF(706, 322), 5);
    pastePhoto(p, gardenStatuePhoto(), QPointF(68, 268), -5);
    pastePhoto(p, hikersPhoto(), QPointF(124, 446), 3);
    paintTitle(p);
    paintBottomBar(p);
    paintWindowButtons(p);
    return image;
}

QImage menuBackground(const QImage &scenery)
{
    // The painter detaches image from scenery when it starts painting, so the argument is left
    // unchanged and can be reused by menuHighlights.
    QImage image = scenery;
    QPainter p(&image);
    for (const MenuModule &module : menuModules())
        drawLabel(p, module.highlight, module.text, plainLook());
    return image;
}

QList<QImage> menuHighlights(const QImage &scenery)
{
    QList<QImage> pictures;
    // Pictures follow the order of menuModules, so picture i belongs to module i.
    for (const MenuModule &module : menuModules())
        pictures.append(labelPicture(scenery, module.highlight, module.text, highlightLook()));
    return pictures;
}

} // namespace art
