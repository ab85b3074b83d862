#pragma once
// Painting helpers shared by the album's illustrations: skies, sun, clouds,
// ridges, water, trees. All drawing is antialiased on a square canvas.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace album {

constexpr int kSide = 300;

// A new canvas with an antialiasing painter ready on it.
struct Canvas {
    Canvas();
    QImage Finish(); // ends the painting and gives the picture
    QImage image;
    QPainter painter;
};

void FillSky(QPainter &p, const QColor &top, const QColor &bottom, qreal horizon = kSide);
void DrawSun(QPainter &p, QPointF centre, qreal radius, const QColor &core, const QColor &glow);
void DrawCloud(QPainter &p, QPointF centre, qreal scale, const QColor &colour = QColor(255, 255, 255, 230));
void DrawStars(QPainter &p, int count, qreal maxY, int seed);

// A smooth hill line from the left to the right edge, closed along the bottom.
QPainterPath Ridge(qreal baseY, qreal amplitude, qreal seed, qreal bottom = kSide);
// A jagged mountain line through the given peak points, closed along the bottom.
QPainterPath Peaks(const QList<QPointF> &points, qreal bottom = kSide);
void FillVertical(QPainter &p, const QPainterPath &path, const QColor &top, const QColor &bottom);

void DrawWater(QPainter &p, const QRectF &area, const QColor &top, const QColor &bottom, int seed);
void DrawPine(QPainter &p, QPointF base, qreal height, const QColor &colour);
void DrawRoundTree(QPainter &p, QPointF base, qreal height, const QColor &leaves, const QColor &trunk);
void DrawPalm(QPainter &p, QPointF base, qreal height, bool leanRight);
void DrawCypress(QPainter &p, QPointF base, qreal height, const QColor &colour);

} // namespace album
