#include "PlayerArt.h"

#include "ArtKit.h"

#include <QPainter>
#include <QPainterPath>

namespace art {
namespace {

// Client-area layout of the player window.
constexpr int kClientWidth = 499;
constexpr int kClientHeight = 416;
constexpr int kFrame = 8;
constexpr int kVideoBottom = 327;
constexpr int kBarTop = 331;
constexpr int kBarBottom = 373;
constexpr int kBottomEdge = 7;

const QColor kGlowOuter(150, 206, 255);
const QColor kGlowInner(14, 40, 112);

// Bands of the frame from the outer edge inwards, bright to dark.
QColor frameBand(int i, int width)
{
    return mix(kGlowOuter, kGlowInner, qreal(i) / (width - 1));
}

void paintFrameRing(QPainter &p, const QRect &outer, int width, bool bottom)
{
    for (int i = 0; i < width; ++i) {
        const QColor c = frameBand(i, width);
        p.fillRect(QRect(outer.left() + i, outer.top() + i, outer.width() - 2 * i, 1), c); // top
        p.fillRect(QRect(outer.left() + i, outer.top() + i, 1, outer.height() - i), c);    // left
        p.fillRect(QRect(outer.right() - i, outer.top() + i, 1, outer.height() - i), c);   // right
        if (bottom)
            p.fillRect(QRect(outer.left() + i, outer.bottom() - i, outer.width() - 2 * i, 1), c);
    }
}

// A symbol in dark blue with a light upper-left edge and a dark lower-right one.
void paintEmbossed(QPainter &p, const QPainterPath &shape, qreal outline = 0)
{
    const QColor fill(12, 34, 96);
    auto stroke = [&](const QColor &c, QPointF offset) {
        p.save();
        p.translate(offset);
        p.setPen(outline > 0 ? QPen(c, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : Qt::NoPen);
        p.setBrush(outline > 0 ? Qt::NoBrush : QBrush(c));
        p.drawPath(shape);
        p.restore();
    };
    stroke(QColor(214, 234, 255), QPointF(-1.2, -1.2));
    stroke(QColor(6, 18, 56), QPointF(1.2, 1.2));
    stroke(fill, QPointF(0, 0));
}

void paintSymbols(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Play: a triangle centred in 35,337 29x33.
    QPainterPath play;
    play.moveTo(41, 342);
    play.lineTo(59, 353.5);
    play.lineTo(41, 365);
    play.closeSubpath();
    paintEmbossed(p, play);
    // Rewind: a square centred in 110,338 31x32.
    QPainterPath square;
    square.addRect(QRectF(116.5, 344, 19, 19));
    paintEmbossed(p, square);
    // Close: a cross centred in 190,338 28x31.
    QPainterPath cross;
    cross.moveTo(196, 345.5);
    cross.lineTo(212, 361.5);
    cross.moveTo(212, 345.5);
    cross.lineTo(196, 361.5);
    paintEmbossed(p, cross, 4.5);
    // Full screen: two overlapping windows centred in 448,337 35x33; the
    // front one's pane hides the back one's lines.
    for (const QRectF &window : {QRectF(458, 342, 20, 15), QRectF(453, 350, 20, 15)}) {
        QPainterPath outline;
        outline.addRect(window);
        paintEmbossed(p, outline);
        p.fillRect(window.adjusted(2, 5, -2, -2), QColor(168, 204, 250));
    }
}

void paintControlBar(QPainter &p)
{
    const QRectF bar(-1, kBarTop, kClientWidth + 1, kBarBottom - kBarTop + 1);
    QLinearGradient blue(bar.topLeft(), bar.bottomLeft());
    blue.setColorAt(0, QColor(120, 176, 240));
    blue.setColorAt(0.45, QColor(62, 118, 210));
    blue.setColorAt(1, QColor(34, 76, 168));
    p.fillRect(bar, blue);
    p.fillRect(QRectF(-1, kBarTop, kClientWidth + 1, 1), QColor(8, 22, 64));
    p.fillRect(QRectF(-1, kBarBottom, kClientWidth + 1, 1), QColor(8, 22, 64));
    p.fillRect(QRectF(-1, kBarTop + 1, kClientWidth + 1, 1), QColor(196, 226, 255));
    // Grooves between the controls.
    for (qreal x : {85.5, 165.5, 235.5, 432.5}) {
        p.fillRect(QRectF(x, kBarTop + 7, 1, 29), QColor(20, 50, 120));
        p.fillRect(QRectF(x + 1, kBarTop + 7, 1, 29), QColor(170, 210, 255));
    }
    paintSymbols(p);
}

} // namespace

QImage playerSkin()
{
    QImage skin(500, 429, QImage::Format_RGB32);
    skin.fill(kGlowInner);
    QPainter p(&skin);
    p.translate(1, 13); // paint in client coordinates
    p.fillRect(QRect(-1, -13, 500, 13), kGlowOuter);
    p.fillRect(QRect(0, 0, kClientWidth, kClientHeight), Qt::black);
    // The glowing frame around the video area, down to the control bar.
    paintFrameRing(p, QRect(0, 0, kClientWidth, kBarTop), kFrame, false);
    p.fillRect(QRect(kFrame, kVideoBottom + 1, kClientWidth - 2 * kFrame, kBarTop - kVideoBottom - 1),
               frameBand(kFrame - 1, kFrame));
    p.fillRect(QRect(-1, -13, 1, kClientHeight + 13), kGlowOuter);
    paintControlBar(p);
    // Below the bar: the caption on black, closed by a blue edge.
    paintFrameRing(p, QRect(0, kBarBottom + 1, kClientWidth, kClientHeight - kBarBottom - 1), 4, false);
    for (int i = 0; i < kBottomEdge; ++i)
        p.fillRect(QRect(4 - std::min(i, 4), kClientHeight - 1 - i, kClientWidth - 2 * (4 - std::min(i, 4)), 1),
                   frameBand(i, kBottomEdge));
    p.setRenderHint(QPainter::TextAntialiasing);
    drawCentredLines(p, QRectF(8, kBarBottom + 2, kClientWidth - 16, kClientHeight - kBottomEdge - kBarBottom - 2),
                     {QStringLiteral("Туристские регионы мира")}, serif(21, true, true), Qt::white,
                     QColor(40, 90, 200, 200));
    return skin;
}

QImage playerPanel()
{
    QImage panel(409, 335, QImage::Format_RGB32);
    QPainter p(&panel);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient deep(0, 0, 0, 335);
    deep.setColorAt(0, QColor(40, 70, 140));
    deep.setColorAt(1, QColor(8, 18, 52));
    p.fillRect(panel.rect(), deep);
    p.setPen(QPen(QColor(120, 170, 240), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 6, 397, 323), 12, 12);
    QRadialGradient glow(204, 120, 220);
    glow.setColorAt(0, QColor(140, 190, 255, 70));
    glow.setColorAt(1, QColor(140, 190, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(panel.rect());
    return panel;
}

} // namespace art
