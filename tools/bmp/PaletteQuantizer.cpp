/*
 * Turns a QImage into palette indices. QuantizePicture counts each opaque RGB colour; when they
 * fit, each colour gets its own slot in a sorted palette. Otherwise MedianCutPalette splits the
 * sorted colour list into boxes and averages each box, and a Floyd–Steinberg pass maps every
 * pixel, plus the error carried to it, to the Nearest palette entry. Sorting at both points keeps
 * the palette the same from run to run, whatever order QHash returns.
 */
#include "tools/bmp/PaletteQuantizer.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace tk {
namespace {

// One distinct colour and the number of pixels that have it.
struct ColorCount {
    std::array<int, 3> rgb;
    qint64 count;
};

// A box of the median cut: a range of the colour list.
struct Box {
    // Half-open range [begin, end) of the colour vector; together, the boxes split the vector with
    // no overlap.
    size_t begin;
    size_t end;
    int widestChannel = 0;
    int widestRange = 0;
};

void Measure(const std::vector<ColorCount> &colors, Box &box)
{
    // Starting at -1 lets even a one-colour box record channel 0 with range 0. A box with range 0
    // holds a single distinct colour and is never split.
    box.widestRange = -1;
    for (int c = 0; c < 3; ++c) {
        int lo = 255, hi = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            lo = std::min(lo, colors[i].rgb[c]);
            hi = std::max(hi, colors[i].rgb[c]);
        }
        if (hi - lo > box.widestRange) {
            box.widestRange = hi - lo;
            box.widestChannel = c;
        }
    }
}

QList<QRgb> MedianCutPalette(std::vector<ColorCount> colors, int maxColors)
{
    // QuantizePicture reaches this only with more distinct colours than maxColors, so the starting
    // box is never empty.
    std::vector<Box> boxes{Box{0, colors.size()}};
    Measure(colors, boxes.front());
    while (int(boxes.size()) < maxColors) {
        // Split the box with the widest colour range that still holds two colours.
        auto widest = std::max_element(boxes.begin(), boxes.end(),
                                       [](const Box &a, const Box &b) { return a.widestRange < b.widestRange; });
        // Range 0 in the widest box means every box holds one colour, so no further split is
        // possible.
        if (widest->widestRange <= 0)
            break;
        Box box = *widest;
        const int channel = box.widestChannel;
        // Only this box's slice is sorted, so the other boxes' ranges keep their colours.
        std::sort(colors.begin() + qsizetype(box.begin), colors.begin() + qsizetype(box.end),
                  [channel](const ColorCount &a, const ColorCount &b) { return a.rgb[channel] < b.rgb[channel]; });
        // Split at the pixel-weighted median, keeping at least one colour on each side.
        qint64 total = 0;
        for (size_t i = box.begin; i < box.end; ++i)
            total += colors[i].count;
        qint64 seen = 0;
        // The loop stops at end - 2, so split lies between begin + 1 and end - 1. For example,
        // counts 1, 1, 10 give split = begin + 2: two colours below and one above.
        size_t split = box.begin + 1;
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            seen += colors[i].count;
            split = i + 1;
            if (seen * 2 >= total)
                break;
        }
        Box lower{box.begin, split};
        Box upper{split, box.end};
        Measure(colors, lower);
        Measure(colors, upper);
        *widest = lower;
        boxes.push_back(upper);
    }
    QList<QRgb> palette;
    for (const Box &box : boxes) {
        qint64 sum[3] = {0, 0, 0};
        qint64 total = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c)
                sum[c] += qint64(colors[i].rgb[c]) * colors[i].count;
            total += colors[i].count;
        }
        // Pixel-weighted mean per channel, truncated. total is at least 1 because each colour has
        // a count of 1 or more.
        palette.append(qRgb(int(sum[0] / total), int(sum[1] / total), int(sum[2] / total)));
    }
    return palette;
}

int Nearest(const QList<QRgb> &palette, int r, int g, int b)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
        // Weighted squared distance; on a tie, the lower index wins because the comparison is
        // strict.
        const int distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db; // rough perceptual weights
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace

IndexedPicture QuantizePicture(const QImage &source, int maxColors)
{
    // RGB32 drops alpha, and OR-ing with 0xFF000000 keeps every histogram key opaque.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();

    QHash<QRgb, qint64> histogram;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            ++histogram[line[x] | 0xFF000000u];
    }

    IndexedPicture result;
    // histogram.size() is the number of distinct colours.
    if (histogram.size() <= maxColors) {
        // Few colours: an exact palette and a direct lookup.
        // Sorted, so that the same picture always gives the same file.
        QList<QRgb> colors = histogram.keys();
        std::sort(colors.begin(), colors.end());
        QHash<QRgb, int> indexOf;
        for (QRgb color : colors) {
            indexOf.insert(color, int(result.palette.size()));
            result.palette.append(color);
        }
        for (int y = 0; y < height; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            QByteArray row(width, '\0');
            for (int x = 0; x < width; ++x)
                row[x] = char(indexOf.value(line[x] | 0xFF000000u));
            result.rows.append(row);
        }
        return result;
    }

    std::vector<ColorCount> colors;
    colors.reserve(size_t(histogram.size()));
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        colors.push_back({{qRed(it.key()), qGreen(it.key()), qBlue(it.key())}, it.value()});
    // The hash's order changes from run to run; the palette must not.
    std::sort(colors.begin(), colors.end(), [](const ColorCount &a, const ColorCount &b) { return a.rgb < b.rgb; });
    result.palette = MedianCutPalette(std::move(colors), maxColors);

    // Floyd-Steinberg: each pixel's rounding error is passed on to its
    // right and lower neighbours, so gradients keep their average colour.
    std::vector<std::array<int, 3>> errorThis(size_t(width) + 2), errorNext(size_t(width) + 2);
    QHash<QRgb, int> nearestCache;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray row(width, '\0');
        // The next row's errors start from zero each time, because after the swap this vector
        // holds the previous row.
        std::fill(errorNext.begin(), errorNext.end(), std::array<int, 3>{0, 0, 0});
        for (int x = 0; x < width; ++x) {
            const auto &err = errorThis[size_t(x) + 1];
            // Dividing by 16 applies the weights 7, 3, 5 and 1 out of 16; integer division
            // truncates toward zero.
            const int r = std::clamp(qRed(line[x]) + err[0] / 16, 0, 255);
            const int g = std::clamp(qGreen(line[x]) + err[1] / 16, 0, 255);
            const int b = std::clamp(qBlue(line[x]) + err[2] / 16, 0, 255);
            const QRgb wanted = qRgb(r, g, b);
            // Keyed on the error-adjusted colour, so each distinct wanted colour scans the palette
            // only once.
            auto cached = nearestCache.constFind(wanted);
            const int index = cached != nearestCache.cend()
                ? *cached
                : *nearestCache.insert(wanted, Nearest(result.palette, r, g, b));
            row[x] = char(index);
            const int diff[3] = {r - qRed(result.palette[index]), g - qGreen(result.palette[index]),
                                 b - qBlue(result.palette[index])};
            for (int c = 0; c < 3; ++c) {
                errorThis[size_t(x) + 2][c] += diff[c] * 7;
                errorNext[size_t(x)][c] += diff[c] * 3;
                errorNext[size_t(x) + 1][c] += diff[c] * 5;
                errorNext[size_t(x) + 2][c] += diff[c] * 1;
            }
        }
        // The errors gathered for the next row become the current ones.
        std::swap(errorThis, errorNext);
        result.rows.append(row);
    }
    return result;
}

} // namespace tk
