#pragma once
// Shared drawing tools for the built-in pictures: deterministic randomness,
// fonts, text that fits a box, the rounded labels, blur, and savers.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <random>

class QPainter;

namespace art {

// Seeded random numbers, so every run draws exactly the same pictures.
class Dice {
public:
    explicit Dice(quint32 seed) : m_engine(seed) { }
    double between(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_engine); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }

private:
    std::mt19937 m_engine;
};

QFont serif(qreal pixelSize, bool bold = true, bool italic = false);
QFont sans(qreal pixelSize, bool bold = true, bool italic = false);

// The text broken into at most maxLines lines at word boundaries so that the
// longest line is as short as possible.
QStringList balancedLines(const QString &text, const QFont &font, int maxLines);

// The largest font (family and style of base, pixel size from maxPx down to
// minPx) at which the balanced text fits in box; throws if none fits.
QFont fittingFont(const QFont &base, const QString &text, QSizeF box, int maxLines, qreal maxPx, qreal minPx);

// Draws lines centred in box; a shadow colour with alpha > 0 adds a soft
// 1-pixel drop shadow under the letters.
void drawCentredLines(QPainter &p, const QRectF &box, const QStringList &lines, const QFont &font, const QColor &ink,
                      const QColor &shadow = QColor(0, 0, 0, 0));

// The look of one rounded label plate.
struct LabelLook {
    QColor plateTop;
    QColor plateBottom;
    QColor border;
    qreal borderWidth = 1.5;
    qreal radius = 14;
    QColor ink;
    QColor inkShadow = QColor(0, 0, 0, 0);
    QColor glow = QColor(0, 0, 0, 0); // alpha > 0: a soft halo inside the picture's edge
    QFont font;                       // family and weight; the size is fitted
    int maxLines = 2;
    qreal maxPx = 22;
    qreal margin = 8;
};

// Draws the label so that its plate exactly fills rect.
void drawLabel(QPainter &p, const QRectF &rect, const QString &text, const LabelLook &look);

// The picture of rect cut from background with a label drawn on it, so the
// corners outside the rounded plate show the same scenery.
QImage labelPicture(const QImage &background, const QRect &rect, const QString &text, const LabelLook &look);

// A closed blob around centre with a wobbly outline (rocks, bushes, clouds).
QPainterPath blob(QPointF centre, qreal rx, qreal ry, Dice &dice, int points = 14, qreal wobble = 0.18);

// Box blur with the given radius, repeated three times (close to Gaussian).
QImage blurred(const QImage &source, int radius);

// Adds photographic grain of the given strength to an opaque image.
void addGrain(QImage &image, int strength, quint32 seed);

QColor mix(const QColor &a, const QColor &b, qreal t);

// Savers that check the result; they throw std::runtime_error with the path.
void saveJpeg(const QImage &image, const QString &path);
void saveBmp24(const QImage &image, const QString &path);
void savePng(const QImage &image, const QString &path);

} // namespace art
