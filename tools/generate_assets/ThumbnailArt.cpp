/*
 * Draws the title screen's animated video thumbnail as kThumbnailFrames separate images. For each
 * frame, videoThumbnailFrames makes a transparent 80 x 73 image and paints the seaside scene
 * clipped to kScene. It then paints the dark film base over it, with the window and sprocket holes
 * cut out. The scene shows only through the window, while the holes and rounded corners stay
 * transparent. Both painters take the frame number, which moves the sun, glints, boat, plane and
 * holes from one frame to the next.
 */
#include "ThumbnailArt.h"

#include "ArtKit.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace art {
namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 73;
constexpr int kStrip = 9; // width of each perforated film edge
// Window x 9..71, y 4..69; the sprocket holes at x 2.5 and 73.5 lie outside it, so the clipped
// scene never fills them.
const QRectF kScene(kStrip, 4, kWidth - 2 * kStrip, kHeight - 8);

void paintScene(QPainter &p, int frame)
{
    // Runs 0, 0.125, ... 0.875 and never reaches 1, because frame stays below kThumbnailFrames.
    const qreal t = qreal(frame) / kThumbnailFrames;
    p.save();
    p.setClipRect(kScene);
    // Ends at y 46, the horizon, where the sea painted later covers the rest.
    QLinearGradient sky(0, kScene.top(), 0, 46);
    sky.setColorAt(0, QColor(60, 130, 220));
    sky.setColorAt(1, QColor(250, 214, 160));
    p.fillRect(kScene, sky);
    // The sun climbs along an arc from left to right.
    const QPointF sun(kScene.left() + 6 + t * 54, 40 - std::sin(M_PI * (0.15 + t * 0.7)) * 26);
    // Radius 11 matches the ellipse, and the outer stop has alpha 0, so the glow fades out exactly
    // at its edge.
    QRadialGradient halo(sun, 11);
    halo.setColorAt(0, QColor(255, 250, 200, 220));
    halo.setColorAt(1, QColor(255, 220, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(sun, 11, 11);
    p.setBrush(QColor(255, 226, 90));
    p.drawEllipse(sun, 4.5, 4.5);
    // Mountains behind the sea.
    p.setBrush(QColor(86, 106, 150));
    p.drawPolygon(QPolygonF() << QPointF(9, 46) << QPointF(24, 28) << QPointF(34, 38) << QPointF(46, 24)
                              << QPointF(60, 40) << QPointF(71, 32) << QPointF(71, 46));
    p.setBrush(QColor(240, 244, 252));
    p.drawPolygon(QPolygonF() << QPointF(46, 24) << QPointF(51, 30) << QPointF(46, 29) << QPointF(42, 30));
    // Sea with glints that drift with the frames.
    QLinearGradient water(0, 46, 0, kScene.bottom());
    water.setColorAt(0, QColor(40, 120, 190));
    water.setColorAt(1, QColor(16, 60, 120));
    p.fillRect(QRectF(kScene.left(), 46, kScene.width(), kScene.bottom() - 46), water);
    p.setPen(QPen(QColor(255, 240, 200), 1));
    for (int i = 0; i < 6; ++i) {
        // fmod wraps each glint over width - 6 = 56, so x + 4 stays inside the window; i = 5,
        // frame 7 gives 76 mod 56 = 20, x = 29.
        const qreal x = kScene.left() + std::fmod(i * 11 + frame * 3, kScene.width() - 6);
        p.drawLine(QPointF(x, 50 + i * 3), QPointF(x + 4, 50 + i * 3));
    }
    // A little sailing boat.
    const qreal boatX = 24 + frame * 1.5;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 40, 30));
    p.drawPolygon(QPolygonF() << QPointF(boatX - 5, 57) << QPointF(boatX + 5, 57) << QPointF(boatX + 3, 60)
                              << QPointF(boatX - 3, 60));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF() << QPointF(boatX, 47) << QPointF(boatX, 56) << QPointF(boatX + 6, 56));
    // A plane crossing from right to left with a vapour trail.
    const qreal planeX = kScene.right() + 4 - (frame + 0.5) * (kScene.width() + 8) / kThumbnailFrames;
    const qreal planeY = 15 + t * 5;
    p.setPen(QPen(QColor(255, 255, 255, 160), 1.2));
    p.drawLine(QPointF(planeX + 5, planeY), QPointF(kScene.right(), planeY - 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(planeX, planeY), 5, 1.5);
    p.setBrush(QColor(220, 50, 50));
    p.drawPolygon(QPolygonF() << QPointF(planeX - 1, planeY) << QPointF(planeX + 2, planeY)
                              << QPointF(planeX + 3, planeY + 4));
    p.drawPolygon(QPolygonF() << QPointF(planeX + 3, planeY) << QPointF(planeX + 5, planeY)
                              << QPointF(planeX + 5.5, planeY - 3));
    // Drops the kScene clip so the film painted next can cover the whole image.
    p.restore();
}

void paintFilm(QPainter &p, int frame)
{
    // Dark film base with rounded ends; holes punched right through.
    QPainterPath film;
    // Radius-5 corners leave the image corners transparent.
    film.addRoundedRect(QRectF(0, 0, kWidth, kHeight), 5, 5);
    for (qreal x : {2.5, kWidth - 6.5}) {
        // The strip runs downwards: holes shift 2 pixels a frame, 16 pixels apart.
        for (qreal y = -16 + (frame * 2) % 16 + 3; y < kHeight; y += 16) {
            // The loop starts at -16 + (2 * frame) % 16 + 3, so frame 3 puts holes at -7, 9, 25,
            // 41 and 57; starting above the top keeps a partial hole entering at the edge.
            QPainterPath hole;
            hole.addRoundedRect(QRectF(x, y, 4, 7), 1.2, 1.2);
            film = film.subtracted(hole);
        }
    }
    QPainterPath window;
    window.addRect(kScene);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(26, 24, 30));
    // Cutting kScene out of the film lets the scene painted first show through.
    p.drawPath(film.subtracted(window));
    p.setPen(QPen(QColor(90, 86, 96), 1));
    p.setBrush(Qt::NoBrush);
    // A 1-pixel pen centred half a pixel outside kScene covers exactly the pixel ring around the
    // window.
    p.drawRect(kScene.adjusted(-0.5, -0.5, 0.5, 0.5));
}

} // namespace

QList<QImage> videoThumbnailFrames()
{
    QList<QImage> frames;
    for (int frame = 0; frame < kThumbnailFrames; ++frame) {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32);
        // The image starts uninitialised, and holes and corners must end up transparent.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        paintScene(p, frame);
        // Must follow paintScene, because the film covers the scene's edges.
        paintFilm(p, frame);
        p.end();
        frames.append(image);
    }
    return frames;
}

} // namespace art
