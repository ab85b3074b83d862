/*
 * Builds the small toolbar icons and the application icon. Each toolbar icon starts as a
 * transparent 16×16 ARGB32 image, and paintPixels colours it from a fixed character map and a
 * letter-to-colour key. applicationIcon paints a globe with continents, grid lines and shine, then
 * an open book in front of it, all on a 256-pixel canvas that is scaled to the requested size.
 */
#include "IconArt.h"

#include "ArtKit.h"

#include <QPainter>
#include <QPainterPath>

namespace art {
namespace {

QImage blankIcon()
{
    // The image starts fully transparent, so unmapped pixels stay clear.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    return icon;
}

// Sets pixels from a 16-line map: each character names a colour in the key,
// '.' leaves the pixel transparent.
void paintPixels(QImage &icon, const char *const rows[16], const QList<QPair<char, QColor>> &key)
{
    // A row shorter than 16 characters stops at its terminator. Characters missing from the key,
    // '.' included, leave the pixel transparent.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16 && rows[y][x]; ++x)
            for (const auto &entry : key)
                if (entry.first == rows[y][x])
                    icon.setPixelColor(x, y, entry.second);
}

} // namespace

QImage toolbarDoor()
{
    // Each string is one pixel row, top to bottom, and its letters are resolved through the key
    // passed below.
    static const char *const rows[16] = {
        "................", "..FFFFFFFFFFFF..", "..FLLLLLLLLLLF..", "..FDLLLLLLLLLF..",
        "..FDDLLLLLLLLF..", "..FDDDLLLLLLLF..", "..FDDDLLLLLLLF..", "..FDDDLLLLLLLF..",
        "..FDDKLLLLLLLF..", "..FDDDLLLLLLLF..", "..FDDDLGLLLLLF..", "..FDDDGGGLLLLF..",
        "..FDDGGGGGGLLF..", "..FDGGGGGGGGGF..", "..FFFFFFFFFFFF..", "................",
    };
    QImage icon = blankIcon();
    // Frame brown, the swung-in leaf lighter brown, daylight and grass outside.
    paintPixels(icon, rows,
                {{'F', QColor(110, 62, 24)},
                 {'D', QColor(196, 128, 60)},
                 {'K', QColor(250, 210, 60)},
                 {'L', QColor(255, 244, 190)},
                 {'G', QColor(96, 176, 72)}});
    return icon;
}

QImage toolbarBookClosed()
{
    static const char *const rows[16] = {
        "................", "...NNNNNNNNNN...", "...NSBBBBBBBBN..", "...NSBHHHHHHBN..",
        "...NSBBBBBBBBN..", "...NSBBWWWWBBN..", "...NSBBBBBBBBN..", "...NSBBBBBBBBN..",
        "...NSBBBBBBBBN..", "...NSBBBBBBBBN..", "...NSBBBBBBBBN..", "...NSBBBBBBBBN..",
        "...NSNNNNNNNNN..", "...NSPPPPPPPPPN.", "....NNNNNNNNNNN.", "................",
    };
    // Uses the same row-map scheme as the other toolbar icons, with its own letter key.
    QImage icon = blankIcon();
    paintPixels(icon, rows,
                {{'N', QColor(16, 34, 96)},
                 {'S', QColor(24, 60, 160)},
                 {'B', QColor(48, 104, 214)},
                 {'H', QColor(130, 176, 250)},
                 {'W', QColor(236, 242, 255)},
                 {'P', QColor(244, 240, 224)}});
    return icon;
}

QImage toolbarBookOpen()
{
    static const char *const rows[16] = {
        "................", "................", "..GGG......GGG..", ".GWWWGG..GGWWWG.",
        ".GWWWWWGGWWWWWG.", ".GWTTTWWSWTTTWG.", ".GWWWWWWSWWWWWG.", ".GWTTTTWSWTTTWG.",
        ".GWWWWWWSWWWWWG.", ".GWTTTWWSWTTTWG.", ".GWWWWWWSWWWWWG.", ".GWWWGGWSWGGWWG.",
        ".GGGG..GSG..GGG.", ".BBBBBBBBBBBBBB.", "................", "................",
    };
    // Uses the same row-map scheme, with letters resolved through this icon's key.
    QImage icon = blankIcon();
    paintPixels(icon, rows,
                {{'G', QColor(104, 108, 120)},
                 {'W', QColor(255, 255, 255)},
                 {'T', QColor(150, 160, 184)},
                 {'S', QColor(170, 170, 180)},
                 {'B', QColor(40, 90, 190)}});
    return icon;
}

QImage applicationIcon(int size)
{
    constexpr int kDesign = 256;
    // Everything is drawn at 256 px and scaled at the end. Premultiplied format suits QPainter.
    QImage icon(kDesign, kDesign, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted or scaled.
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        // With radius 100 the globe spans y 12..212, leaving room below for the book to overlap.
        const QPointF centre(128, 112);
        const qreal r = 100;
        QPainterPath globe;
        globe.addEllipse(centre, r, r);
        // The focal point sits up and left of centre, so the ocean is lightest there.
        QRadialGradient ocean(centre + QPointF(-35, -40), r * 1.5);
        ocean.setColorAt(0, QColor(120, 200, 255));
        ocean.setColorAt(0.6, QColor(30, 120, 220));
        ocean.setColorAt(1, QColor(12, 60, 150));
        p.setPen(Qt::NoPen);
        p.setBrush(ocean);
        p.drawPath(globe);
        p.save();
        // Clipping keeps the continents, grid and shine inside the circle.
        p.setClipPath(globe);
        // Continents: friendly green blobs.
        Dice dice(5);
        // Each pair holds a centre and the x and y radii.
        const QPointF lands[][2] = {{{90, 70}, {42, 34}},
                                    {{110, 150}, {26, 44}},
                                    {{185, 95}, {36, 52}},
                                    {{190, 175}, {22, 16}},
                                    {{60, 130}, {16, 24}}};
        for (const auto &land : lands) {
            // The gradient runs across each blob's bounding box, from its top-left to its
            // bottom-right.
            QLinearGradient green(land[0] - land[1], land[0] + land[1]);
            green.setColorAt(0, QColor(140, 214, 90));
            green.setColorAt(1, QColor(52, 150, 60));
            p.setBrush(green);
            p.drawPath(blob(land[0], land[1].x(), land[1].y(), dice, 12, 0.25));
        }
        // Lines of latitude and longitude.
        p.setPen(QPen(QColor(255, 255, 255, 90), 2));
        p.setBrush(Qt::NoBrush);
        // Ellipses with narrower horizontal radii stand in for meridians seen at an angle.
        for (qreal w : {0.35, 0.75})
            p.drawEllipse(centre, r * w, r);
        p.drawLine(centre - QPointF(0, r), centre + QPointF(0, r));
        for (qreal y : {-0.5, 0.0, 0.5}) {
            // The half-width r·√(1 − y²) puts the chord's ends on the circle; at y = 0.5 that is
            // about 86.6 px.
            const qreal half = r * std::sqrt(1 - y * y);
            p.drawLine(centre + QPointF(-half, y * r), centre + QPointF(half, y * r));
        }
        // Shine on the upper left.
        QRadialGradient shine(centre + QPointF(-40, -50), 60);
        shine.setColorAt(0, QColor(255, 255, 255, 130));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shine);
        p.drawEllipse(centre + QPointF(-40, -50), 60, 60);
        // Restoring drops the clip so the outline below is stroked in full.
        p.restore();
        p.setPen(QPen(QColor(10, 50, 120), 3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(globe);

        // An open book in front of the globe: a red cover under two white pages.
        QPainterPath cover;
        // The cover is symmetric about x = 128 and dips at the spine.
        cover.moveTo(24, 196);
        cover.quadTo(76, 178, 128, 200);
        cover.quadTo(180, 178, 232, 196);
        cover.lineTo(232, 236);
        cover.quadTo(180, 220, 128, 246);
        cover.quadTo(76, 220, 24, 236);
        cover.closeSubpath();
        p.setPen(QPen(QColor(120, 20, 20), 3));
        p.setBrush(QColor(210, 52, 44));
        p.drawPath(cover);
        // side −1 draws the left page and 1 mirrors it to the right.
        for (int side : {-1, 1}) {
            QPainterPath page;
            page.moveTo(128, 196);
            page.quadTo(128 + side * 50, 166, 128 + side * 98, 184);
            page.lineTo(128 + side * 98, 226);
            page.quadTo(128 + side * 50, 210, 128, 236);
            page.closeSubpath();
            // The paper is shaded darker at the spine and brightest about 30% of the way out.
            QLinearGradient paper(128, 0, 128 + side * 98, 0);
            paper.setColorAt(0, QColor(226, 226, 216));
            paper.setColorAt(0.3, QColor(255, 255, 250));
            paper.setColorAt(1, QColor(246, 244, 232));
            p.setPen(QPen(QColor(120, 110, 100), 2));
            p.setBrush(paper);
            p.drawPath(page);
            p.setPen(QPen(QColor(150, 160, 190), 3, Qt::SolidLine, Qt::RoundCap));
            for (int line = 0; line < 3; ++line) {
                // Three text strokes sit at y 194, 205 and 216 on each page.
                const qreal y = 194 + line * 11;
                QPainterPath text;
                text.moveTo(128 + side * 18, y + 4);
                text.quadTo(128 + side * 50, y - 10, 128 + side * 84, y);
                p.drawPath(text);
            }
        }
    }
    // At the design size no scaling is done. Other sizes are smoothly resampled, and both paths
    // return non-premultiplied ARGB32.
    if (size == kDesign)
        return icon.convertToFormat(QImage::Format_ARGB32);
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace art
