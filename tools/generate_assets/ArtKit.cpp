/*
 * Provides the drawing helpers that the picture generators share: font makers, word wrapping that
 * keeps the widest line short, font-size fitting, rounded label plates, wobbly blob outlines, box
 * blur, grain, colour mixing and file savers. A label is made by labelPicture cutting the scenery,
 * then drawLabel painting the halo, plate and sheen, asking fittingFont for a size (which tries
 * balancedLines layouts) and handing the chosen lines to drawCentredLines. fittingFont and
 * drawCentredLines both use a line step of 0.92 times the font height, so the height that was
 * measured is the height that is drawn. Text that cannot fit and failed writes throw
 * std::runtime_error.
 */
#include "ArtKit.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QtMath>
#include <stdexcept>

namespace art {

// Picks the font by family name; the pixel size is rounded to a whole pixel because QFont pixel
// sizes are integers.
QFont serif(qreal pixelSize, bool bold, bool italic)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Same as serif apart from the family name.
QFont sans(qreal pixelSize, bool bold, bool italic)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

namespace {

// Width of the widest line when words are cut before each index in cuts.
qreal widestLine(const QStringList &words, const QList<int> &cuts, const QFontMetricsF &metrics, QStringList *lines)
{
    qreal widest = 0;
    int from = 0;
    // Appending words.size() as the last end lets the loop close the final line. Cuts must ascend,
    // and empty cuts give the whole text on one line.
    QList<int> ends = cuts;
    ends.append(words.size());
    for (int end : ends) {
        const QString line = words.mid(from, end - from).join(QLatin1Char(' '));
        widest = std::max(widest, metrics.horizontalAdvance(line));
        if (lines)
            lines->append(line);
        from = end;
    }
    return widest;
}

} // namespace

QStringList balancedLines(const QString &text, const QFont &font, int maxLines)
{
    // Skipping empty parts collapses runs of spaces. Empty text gives no words, so the result is
    // one empty line.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QFontMetricsF metrics(font);
    QList<int> bestCuts;
    // The one-line layout is the baseline to beat, so with maxLines below 2 or a single word the
    // text stays whole.
    qreal bestWidth = widestLine(words, {}, metrics, nullptr);
    const int n = int(words.size());
    // Few words per label: trying every way of cutting is cheap.
    for (int first = 1; first < n && maxLines >= 2; ++first) {
        const qreal two = widestLine(words, {first}, metrics, nullptr);
        // A two-line split has to be more than half a pixel narrower, so near-ties keep the
        // earlier, shorter layout.
        if (two < bestWidth - 0.5) {
            bestWidth = two;
            bestCuts = {first};
        }
        for (int second = first + 1; second < n && maxLines >= 3; ++second) {
            const qreal three = widestLine(words, {first, second}, metrics, nullptr);
            // A third line must buy a clearly narrower label.
            if (three < bestWidth * 0.85) {
                bestWidth = three;
                bestCuts = {first, second};
            }
        }
    }
    // The best cuts are replayed, this time collecting the lines.
    QStringList lines;
    widestLine(words, bestCuts, metrics, &lines);
    return lines;
}

QFont fittingFont(const QFont &base, const QString &text, QSizeF box, int maxLines, qreal maxPx, qreal minPx)
{
    // Sizes step down by half a pixel but are rounded, so each whole size can be tried twice. At
    // each size one line is tried first, so the first hit is the largest size and, at that size,
    // the fewest lines that fit both width and height.
    for (qreal px = maxPx; px >= minPx; px -= 0.5) {
        QFont font = base;
        font.setPixelSize(qRound(px));
        const QFontMetricsF metrics(font);
        for (int lines = 1; lines <= maxLines; ++lines) {
            const QStringList broken = balancedLines(text, font, lines);
            qreal widest = 0;
            for (const QString &line : broken)
                widest = std::max(widest, metrics.horizontalAdvance(line));
            const qreal height = broken.size() * metrics.height() * 0.92;
            if (widest <= box.width() && height <= box.height())
                return font;
        }
    }
    // Reached only when no size down to minPx fits with any line count up to maxLines.
    throw std::runtime_error("text does not fit its label: " + text.toStdString());
}

void drawCentredLines(QPainter &p, const QRectF &box, const QStringList &lines, const QFont &font, const QColor &ink,
                      const QColor &shadow)
{
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.height() * 0.92;
    const qreal total = lines.size() * lineHeight;
    // Centre the ink, not the line boxes: cap height to baseline, no descenders.
    qreal baseline = box.center().y() - total / 2 + (lineHeight + metrics.capHeight()) / 2;
    p.save();
    p.setFont(font);
    for (const QString &line : lines) {
        const qreal x = box.center().x() - metrics.horizontalAdvance(line) / 2;
        // The shadow is drawn first, one pixel down and right, so the ink then covers it.
        if (shadow.alpha() > 0) {
            p.setPen(shadow);
            p.drawText(QPointF(x + 1, baseline + 1), line);
        }
        p.setPen(ink);
        p.drawText(QPointF(x, baseline), line);
        baseline += lineHeight;
    }
    p.restore();
}

void drawLabel(QPainter &p, const QRectF &rect, const QString &text, const LabelLook &look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Clamping to just under half the height keeps the corners from overlapping. A 20-pixel-high
    // rect with radius 14 is drawn with radius 9.
    const qreal radius = std::min(look.radius, rect.height() / 2 - 1);
    QRectF plate = rect;
    if (look.glow.alpha() > 0) {
        // Halo: rings fading outwards to the picture's edge, plate inset within.
        const int rings = 5;
        for (int i = 0; i < rings; ++i) {
            QColor ring = look.glow;
            // Ring i gets (i+1)/6 of the glow alpha and is inset 0.6 px further, so the
            // overlapping rings build up towards the middle. For glow alpha 200, ring 0 is about
            // 33 and ring 4 about 167.
            ring.setAlphaF(look.glow.alphaF() * (i + 1) / (rings + 1));
            p.setPen(Qt::NoPen);
            p.setBrush(ring);
            p.drawRoundedRect(rect.adjusted(i * 0.6, i * 0.6, -i * 0.6, -i * 0.6), radius, radius);
        }
        // The plate shrinks 3 px so the halo stays visible around it.
        plate = rect.adjusted(3, 3, -3, -3);
    }
    const qreal half = look.borderWidth / 2;
    // Insetting by half the pen width keeps the stroke inside the plate. Reducing the radius by
    // the same amount keeps the corner curves concentric.
    const QRectF edge = plate.adjusted(half, half, -half, -half);
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0, look.plateTop);
    fill.setColorAt(1, look.plateBottom);
    p.setBrush(fill);
    p.setPen(QPen(look.border, look.borderWidth));
    p.drawRoundedRect(edge, radius - half, radius - half);
    // A faint inner highlight along the top gives the plate some body.
    QPen sheen(QColor(255, 255, 255, 110), 1);
    p.setPen(sheen);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(edge.adjusted(1.5, 1.5, -1.5, -1.5), radius - 2, radius - 2);

    // The vertical margin is 0.45 of the horizontal one; a margin of 8 leaves 3.6 px above and
    // below.
    const QRectF textBox = plate.adjusted(look.margin, look.margin * 0.45, -look.margin, -look.margin * 0.45);
    // The minimum size is 8 px; fittingFont throws if the text still does not fit.
    const QFont font = fittingFont(look.font, text, textBox.size(), look.maxLines, look.maxPx, 8);
    QStringList lines;
    // This picks the fewest lines whose width fits at the fitted size. That count is at most the
    // one fittingFont accepted, so the height fits too.
    for (int n = 1; n <= look.maxLines; ++n) {
        lines = balancedLines(text, font, n);
        const QFontMetricsF m(font);
        qreal widest = 0;
        for (const QString &l : lines)
            widest = std::max(widest, m.horizontalAdvance(l));
        if (widest <= textBox.width())
            break;
    }
    drawCentredLines(p, textBox, lines, font, look.ink, look.inkShadow);
    p.restore();
}

QImage labelPicture(const QImage &background, const QRect &rect, const QString &text, const LabelLook &look)
{
    // Copying the scenery under rect means the corners outside the rounded plate match the
    // background. RGB32 makes the picture opaque.
    QImage picture = background.copy(rect).convertToFormat(QImage::Format_RGB32);
    QPainter p(&picture);
    // The painter works in the copy's own coordinates, so the label rect starts at the origin.
    drawLabel(p, QRectF(0, 0, rect.width(), rect.height()), text, look);
    return picture;
}

QPainterPath blob(QPointF centre, qreal rx, qreal ry, Dice &dice, int points, qreal wobble)
{
    QList<QPointF> outline;
    for (int i = 0; i < points; ++i) {
        const qreal angle = 2 * M_PI * i / points;
        // Each point is pushed in or out radially by a factor in [1 − wobble, 1 + wobble).
        const qreal k = 1 + dice.between(-wobble, wobble);
        outline.append(centre + QPointF(std::cos(angle) * rx * k, std::sin(angle) * ry * k));
    }
    // Smooth closed curve through the midpoints, corners as control points.
    QPainterPath path;
    // The modulo wraps the last point back to the first, so the curve closes smoothly.
    auto mid = [&](int i) { return (outline[i % points] + outline[(i + 1) % points]) / 2; };
    path.moveTo(mid(0));
    // Running to points inclusive ends the last curve at mid(0), where the path began.
    for (int i = 1; i <= points; ++i)
        path.quadTo(outline[i % points], mid(i));
    path.closeSubpath();
    return path;
}

QImage blurred(const QImage &source, int radius)
{
    // In premultiplied form fully transparent pixels carry zero colour, so they do not tint their
    // neighbours. A radius below 1 returns just the converted copy.
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius < 1)
        return image;
    const int w = image.width(), h = image.height();
    QList<quint32> line;
    auto pass = [&](bool horizontal) {
        const int count = horizontal ? h : w;
        const int length = horizontal ? w : h;
        // Each row or column is copied first, so the sums read unblurred values while results are
        // written back in place.
        line.resize(length);
        for (int j = 0; j < count; ++j) {
            auto pixel = [&](int i) -> QRgb & {
                return horizontal ? reinterpret_cast<QRgb *>(image.scanLine(j))[i]
                                  : reinterpret_cast<QRgb *>(image.scanLine(i))[j];
            };
            for (int i = 0; i < length; ++i)
                line[i] = pixel(i);
            int sum[4] = {0, 0, 0, 0};
            auto add = [&](QRgb c, int sign) {
                sum[0] += sign * qAlpha(c);
                sum[1] += sign * qRed(c);
                sum[2] += sign * qGreen(c);
                sum[3] += sign * qBlue(c);
            };
            const int window = 2 * radius + 1;
            // Indices outside the line are clamped, repeating the edge pixel. With radius 2 the
            // first window reads indices 0, 0, 0, 1, 2.
            for (int i = -radius; i <= radius; ++i)
                add(line[std::clamp(i, 0, length - 1)], 1);
            for (int i = 0; i < length; ++i) {
                // The sums are divided by the window width with integer truncation, then the
                // window slides one pixel by removing its left end and adding the next one.
                pixel(i) = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
                add(line[std::clamp(i - radius, 0, length - 1)], -1);
                add(line[std::clamp(i + radius + 1, 0, length - 1)], 1);
            }
        }
    };
    // Each round blurs rows, then columns.
    for (int round = 0; round < 3; ++round) {
        pass(true);
        pass(false);
    }
    return image;
}

void addGrain(QImage &image, int strength, quint32 seed)
{
    // A fixed seed gives the same grain on every run.
    Dice dice(seed);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // d lies in −strength..strength and is added equally to red, green and blue, so the
            // grain is colourless and alpha is kept. The QRgb cast requires a 32-bit-per-pixel
            // image.
            const int d = dice.below(2 * strength + 1) - strength;
            line[x] = qRgba(std::clamp(qRed(line[x]) + d, 0, 255), std::clamp(qGreen(line[x]) + d, 0, 255),
                            std::clamp(qBlue(line[x]) + d, 0, 255), qAlpha(line[x]));
        }
    }
}

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    // Interpolates each channel, alpha included, in floating point. For example, t = 0.25 between
    // red 0 and 200 gives 50.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

namespace {

void write(const QImage &image, const QString &path, const char *format, int quality)
{
    // Missing parent directories are created before writing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, format);
    // A negative quality leaves the writer's default.
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + writer.errorString().toStdString());
}

} // namespace

void saveJpeg(const QImage &image, const QString &path)
{
    // JPEG has no alpha, so the image is made opaque RGB32 first; the quality is 93.
    write(image.convertToFormat(QImage::Format_RGB32), path, "jpeg", 93);
}

void saveBmp24(const QImage &image, const QString &path)
{
    // RGB888 gives 24 bits per pixel in the BMP.
    write(image.convertToFormat(QImage::Format_RGB888), path, "bmp", -1);
}

void savePng(const QImage &image, const QString &path)
{
    // ARGB32 keeps the alpha channel without premultiplication.
    write(image.convertToFormat(QImage::Format_ARGB32), path, "png", -1);
}

} // namespace art
