/*
 * Encodes a looping GIF89a animation. buildPalette counts the opaque colours of every frame and,
 * if there are too many, reduces them by median cut. encodeAnimation writes the header, a
 * 256-entry global colour table, the loop extension and, for each frame, a control extension and
 * an image descriptor. Each frame's palette indices then go through lzwEncode (with BitPacker
 * packing the codes) and are framed by putSubBlocks. Index 255 stays free for transparency because
 * the palette is capped at 255 colours. Colour-to-index lookups are cached across all frames.
 */
#include "GifWriter.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>

namespace gif {
namespace {

// Real colours use indices 0..254, so this entry never collides with one.
constexpr int kTransparentIndex = 255;
constexpr int kMinCodeSize = 8;
// A minimum code size of 8 gives clear code 256, end code 257 and first free code 258. 4096 codes
// is the 12-bit limit.
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kMaxCodes = 4096;

bool isTransparent(QRgb pixel)
{
    // Pixels at half alpha or more are treated as opaque.
    return qAlpha(pixel) < 128;
}

// One box of the median cut: a run of (colour, count) pairs.
struct ColourBox {
    QList<QPair<QRgb, int>> colours;

    // Axis 0 is red, 1 is green and 2 is blue.
    int channel(QRgb c, int axis) const { return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c); }

    int range(int axis) const
    {
        int lo = 255, hi = 0;
        for (const auto &entry : colours) {
            const int v = channel(entry.first, axis);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    }
    int widestAxis() const
    {
        int best = 0;
        for (int axis = 1; axis < 3; ++axis)
            if (range(axis) > range(best))
                best = axis;
        return best;
    }
    qint64 weight() const
    {
        qint64 sum = 0;
        for (const auto &entry : colours)
            sum += entry.second;
        return sum;
    }
    // How much splitting this box would help: spread times population.
    qint64 priority() const { return colours.size() < 2 ? -1 : qint64(range(widestAxis()) + 1) * weight(); }

    QRgb average() const
    {
        double r = 0, g = 0, b = 0, n = 0;
        for (const auto &entry : colours) {
            r += qRed(entry.first) * double(entry.second);
            g += qGreen(entry.first) * double(entry.second);
            b += qBlue(entry.first) * double(entry.second);
            n += entry.second;
        }
        // Pixel-weighted mean, rounded to the nearest value. Boxes are never empty, so n is
        // positive.
        return qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5));
    }

    // Splits at the weighted median along the widest axis; returns the upper half.
    ColourBox split()
    {
        // Sort order along the widest axis decides the cut. Example: weights 5, 1, 1, 1 give half
        // = 4; at cut 1 running is already 5, so the lower box keeps only the first colour.
        const int axis = widestAxis();
        std::sort(colours.begin(), colours.end(),
                  [&](const auto &a, const auto &b) { return channel(a.first, axis) < channel(b.first, axis); });
        const qint64 half = weight() / 2;
        qint64 running = 0;
        qsizetype cut = 1;
        // Cut stays between 1 and size − 1, so both halves keep at least one colour.
        for (; cut < colours.size() - 1; ++cut) {
            running += colours[cut - 1].second;
            if (running >= half)
                break;
        }
        ColourBox upper;
        upper.colours = colours.mid(cut);
        colours.resize(cut);
        return upper;
    }
};

int nearestIndex(const QList<QRgb> &palette, QRgb colour)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(colour);
        const int dg = qGreen(palette[i]) - qGreen(colour);
        const int db = qBlue(palette[i]) - qBlue(colour);
        // Green differences weigh most and blue least.
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // The strict comparison keeps the lowest index on ties. An empty palette returns 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Packs variable-width codes least significant bit first, as GIF wants.
class BitPacker {
public:
    void put(int code, int width)
    {
        // New bits go above the pending ones. A 12-bit code plus at most 7 pending bits fits in 32
        // bits.
        m_buffer |= quint32(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            m_out.append(char(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray finish()
    {
        // Any leftover bits are flushed as one last byte with zero high bits.
        if (m_bits > 0)
            m_out.append(char(m_buffer & 0xFF));
        return m_out;
    }

private:
    QByteArray m_out;
    quint32 m_buffer = 0;
    int m_bits = 0;
};

void putWord(QByteArray &out, int value)
{
    // Little-endian 16-bit value, as the GIF headers use.
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Splits data into the length-prefixed sub-blocks of at most 255 bytes.
void putSubBlocks(QByteArray &out, const QByteArray &data)
{
    // Example: 600 bytes become blocks of 255, 255 and 90, then a zero terminator.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - at);
        out.append(char(n));
        out.append(data.constData() + at, n);
    }
    out.append('\0');
}

} // namespace

QList<QRgb> buildPalette(const QList<QImage> &frames, int maxColours)
{
    QHash<QRgb, int> counts;
    // Alpha is forced to opaque, so one RGB colour is counted once whatever its alpha.
    for (const QImage &frame : frames) {
        const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if (!isTransparent(line[x]))
                    ++counts[line[x] | 0xFF000000u];
        }
    }
    ColourBox all;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        all.colours.append({it.key(), it.value()});
    // Sorting by colour value makes the result independent of hash iteration order.
    std::sort(all.colours.begin(), all.colours.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // With few enough colours, the palette is exact and already sorted.
    if (all.colours.size() <= maxColours) {
        QList<QRgb> exact;
        for (const auto &entry : all.colours)
            exact.append(entry.first);
        return exact;
    }
    QList<ColourBox> boxes{all};
    // The box with the highest priority is split next. The loop stops at maxColours boxes or when
    // no box has two colours left.
    while (boxes.size() < maxColours) {
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const ColourBox &a, const ColourBox &b) {
            return a.priority() < b.priority();
        });
        if (widest->priority() < 0)
            break;
        ColourBox upper = widest->split();
        boxes.append(upper);
    }
    QList<QRgb> palette;
    for (const ColourBox &box : boxes)
        palette.append(box.average());
    return palette;
}

QByteArray lzwEncode(const QByteArray &indices)
{
    BitPacker packer;
    // Codes reach at most 4095, so a code shifted by 8 plus an index fits in 20 bits.
    QHash<quint32, int> table; // (prefix code << 8 | next index) -> code
    int codeWidth = kMinCodeSize + 1;
    int nextCode = kEndCode + 1;
    auto restart = [&] {
        table.clear();
        codeWidth = kMinCodeSize + 1;
        nextCode = kEndCode + 1;
    };
    // The decoder adds each table entry one code later than we do, so the
    // width grows once the code just added no longer fits: nextCode > 2^width.
    auto countEntry = [&] {
        // Trace: after entry 511 is added nextCode is 512, so the next code still goes out in 9
        // bits. Adding entry 512 makes nextCode 513, which switches to 10 bits.
        ++nextCode;
        if (nextCode > (1 << codeWidth) && codeWidth < 12)
            ++codeWidth;
    };

    // The stream always opens with a clear code at 9 bits.
    packer.put(kClearCode, codeWidth);
    if (indices.isEmpty()) {
        packer.put(kEndCode, codeWidth);
        return packer.finish();
    }
    int prefix = quint8(indices[0]);
    for (qsizetype i = 1; i < indices.size(); ++i) {
        const quint8 index = quint8(indices[i]);
        const quint32 key = (quint32(prefix) << 8) | index;
        const auto found = table.constFind(key);
        // While the pair is already known, the match is extended and nothing is emitted.
        if (found != table.cend()) {
            prefix = found.value();
            continue;
        }
        // The longest known match goes out, and the pair that broke it becomes a new entry.
        packer.put(prefix, codeWidth);
        table.insert(key, nextCode);
        countEntry();
        // At 4096 entries the clear code is sent at the current width and the table restarts at 9
        // bits.
        if (nextCode == kMaxCodes) {
            // Table full: start a fresh one rather than keep a stale dictionary.
            packer.put(kClearCode, codeWidth);
            restart();
        }
        prefix = index;
    }
    // The final match must still be flushed before the end code.
    packer.put(prefix, codeWidth);
    countEntry(); // the decoder still adds an entry on reading that last code
    packer.put(kEndCode, codeWidth);
    return packer.finish();
}

QByteArray encodeAnimation(const QList<QImage> &frames, int delayCs)
{
    if (frames.isEmpty())
        throw std::invalid_argument("an animation needs at least one frame");
    const QSize size = frames.first().size();
    for (const QImage &frame : frames)
        if (frame.size() != size)
            throw std::invalid_argument("all frames of an animation must have the same size");

    // Capped at 255 so that index 255 is left for transparency.
    QList<QRgb> palette = buildPalette(frames, 255);
    QHash<QRgb, int> lookup;

    QByteArray out("GIF89a");
    // Logical screen width and height come from the first frame.
    putWord(out, size.width());
    putWord(out, size.height());
    out.append(char(0xF7));              // global colour table of 256 entries, 8 bits per primary
    out.append(char(kTransparentIndex)); // background: transparent
    out.append('\0');                    // square pixels
    // Entries past the palette, including 255, are padded with black.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // Application extension: loop for ever.
    out.append("\x21\xFF\x0B"
               "NETSCAPE2.0"
               "\x03\x01",
               16);
    // Loop count 0 means the animation repeats indefinitely; a zero byte then ends the extension.
    putWord(out, 0);
    out.append('\0');

    for (const QImage &frame : frames) {
        // Graphic control extension: restore to background after the frame
        // (so transparent pixels stay transparent), transparency on.
        out.append("\x21\xF9\x04", 3);
        // Disposal method 2 sits in bits 2–4 and the transparency flag in bit 0.
        out.append(char((2 << 2) | 1));
        putWord(out, delayCs);
        out.append(char(kTransparentIndex));
        out.append('\0');
        // Image descriptor: the whole canvas, no local colour table.
        out.append(char(0x2C));
        putWord(out, 0);
        putWord(out, 0);
        putWord(out, size.width());
        putWord(out, size.height());
        out.append('\0');

        const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
        QByteArray indices;
        indices.reserve(qsizetype(size.width()) * size.height());
        // Indices are collected row by row, top to bottom.
        for (int y = 0; y < size.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                if (isTransparent(line[x])) {
                    indices.append(char(kTransparentIndex));
                    continue;
                }
                const QRgb opaque = line[x] | 0xFF000000u;
                // The cache is shared across frames, so each distinct colour is searched only
                // once.
                auto cached = lookup.constFind(opaque);
                if (cached == lookup.cend())
                    cached = lookup.insert(opaque, nearestIndex(palette, opaque));
                indices.append(char(cached.value()));
            }
        }
        // The LZW minimum code size byte must come right before the data sub-blocks.
        out.append(char(kMinCodeSize));
        putSubBlocks(out, lzwEncode(indices));
    }
    // 0x3B is the GIF trailer that ends the file.
    out.append(char(0x3B));
    return out;
}

} // namespace gif
