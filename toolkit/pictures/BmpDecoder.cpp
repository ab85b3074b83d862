/*
 * Decodes a Windows or OS/2 bitmap held in memory into a QImage. ReadHeader reads the file and
 * info headers through Bytes, where every read throws if it would leave the data. It checks the
 * header size, the dimensions and the pairing of compression with bit depth, then fills in either
 * colour channel masks (ReadMasks) or a padded palette (ReadPalette), plus the range of the pixel
 * data. DecodeBmp then sends RLE kinds to DecodeRle and sets the palette on its result, unpacks
 * other indexed kinds in DecodeIndexed, and direct-colour kinds in DecodeDirect. Every
 * inconsistency goes through Invalid, which throws EInvalidGraphic.
 */
#include "toolkit/pictures/BmpDecoder.h"

#include "toolkit/base/Exception.h"
#include "toolkit/pictures/BmpRle.h"
#include "toolkit/pictures/PictureLimits.h"

#include <QList>

#include <algorithm>
#include <iterator>

namespace tk {
namespace {

// Compression codes of the bitmap info header.
enum : quint32 { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6 };

// The file header holds the magic "BM" and the pixel offset at byte 10; the info header begins
// right after it, with its own size at byte 14.
constexpr qint64 kFileHeaderSize = 14;
constexpr qint64 kCoreHeaderSize = 12; // OS/2 1.x BITMAPCOREHEADER

[[noreturn]] void Invalid()
{
    throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
}

// Little-endian reads that refuse to leave the data.
class Bytes {
public:
    explicit Bytes(const QByteArray &data)
        : m_data(reinterpret_cast<const uchar *>(data.constData())), m_size(data.size())
    {
    }
    qint64 Size() const { return m_size; }
    const uchar *At(qint64 offset, qint64 length) const
    {
        // A negative or past-the-end range throws instead of returning a pointer, so a caller may
        // read `length` bytes from the result without further checks.
        if (offset < 0 || length < 0 || offset + length > m_size)
            Invalid();
        return m_data + offset;
    }
    quint16 U16(qint64 offset) const
    {
        const uchar *p = At(offset, 2);
        return quint16(p[0] | (p[1] << 8));
    }
    quint32 U32(qint64 offset) const
    {
        const uchar *p = At(offset, 4);
        return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    }
    qint32 I32(qint64 offset) const { return qint32(U32(offset)); }

private:
    const uchar *m_data;
    qint64 m_size;
};

// One colour channel described by a bit mask, scaled to 0..255.
class Channel {
public:
    Channel() = default;
    // The shift is the lowest set bit and the width is the count of ones above it. For example,
    // mask 0x03E0 gives shift 5, bits 0x1F and width 5, while mask 0x05 leaves bits 5, and 5 & 6
    // is nonzero, so it throws.
    explicit Channel(quint32 mask) : m_mask(mask)
    {
        if (mask == 0)
            return;
        while (!((mask >> m_shift) & 1u))
            ++m_shift;
        const quint32 bits = mask >> m_shift;
        // A mask of all ones wraps bits + 1 to zero and passes; the loop below caps the width at
        // 32.
        if ((bits & (bits + 1)) != 0)
            Invalid(); // the mask's bits must be one contiguous group
        while (m_width < 32 && ((bits >> m_width) & 1u))
            ++m_width;
    }
    bool Present() const { return m_mask != 0; }
    int Value(quint32 pixel) const
    {
        if (m_width == 0)
            return 0; // no such channel in this file
        const quint32 v = (pixel & m_mask) >> m_shift;
        // Wide channels keep their top 8 bits: a 10-bit value is shifted right by 2.
        if (m_width >= 8)
            return int(v >> (m_width - 8));
        // Narrow channels are scaled to the full range: with 5 bits, 31 gives 255 and 16 gives
        // 131.
        return int(v * 255u / ((1u << m_width) - 1u));
    }

private:
    quint32 m_mask = 0;
    int m_shift = 0;
    int m_width = 0;
};

struct Header {
    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    quint32 compression = kRgb;
    Channel red, green, blue, alpha;
    QList<QRgb> palette; // indexed kinds only, padded to 2^bpp entries
    qint64 pixelOffset = 0;
    qint64 pixelEnd = 0; // end of the pixel data (for RLE: of the stream)
};

bool IsIndexed(int bitsPerPixel)
{
    return bitsPerPixel <= 8;
}

void ReadMasks(const Bytes &bytes, qint64 headerSize, Header &h, qint64 *tableStart)
{
    // Offset 54 is just past a 40-byte info header; for header sizes 52 and above the same offset
    // lies inside the header.
    const qint64 maskStart = kFileHeaderSize + 40;
    if (h.compression == kBitfields || h.compression == kAlphaBitfields) {
        const bool withAlpha = h.compression == kAlphaBitfields || headerSize >= 56;
        h.red = Channel(bytes.U32(maskStart));
        h.green = Channel(bytes.U32(maskStart + 4));
        h.blue = Channel(bytes.U32(maskStart + 8));
        if (withAlpha)
            h.alpha = Channel(bytes.U32(maskStart + 12));
        // Only a plain 40-byte header leaves the masks outside it, so only then do they push back
        // where the pixels may start.
        if (headerSize == 40) // plain info header: the masks follow it
            *tableStart += h.compression == kAlphaBitfields ? 16 : 12;
        // A 16-bit pixel has no bits above the low 16, so a mask reaching there is refused.
        if (h.bitsPerPixel == 16
            && (bytes.U32(maskStart) | bytes.U32(maskStart + 4) | bytes.U32(maskStart + 8)) > 0xFFFFu)
            Invalid();
    } else if (h.bitsPerPixel == 16) {
        // Without masks, 16-bit pixels are 5-5-5.
        h.red = Channel(0x7C00);
        h.green = Channel(0x03E0);
        h.blue = Channel(0x001F);
    } else {
        // 24 and 32 bits without masks: blue, green, red bytes; the fourth byte is unused.
        h.red = Channel(0x00FF0000);
        h.green = Channel(0x0000FF00);
        h.blue = Channel(0x000000FF);
    }
}

void ReadPalette(const Bytes &bytes, bool core, quint32 colorsUsed, qint64 tableStart, Header &h)
{
    const qint64 maxColors = qint64(1) << h.bitsPerPixel;
    const qint64 entrySize = core ? 3 : 4;
    qint64 count = 0;
    // Example: tableStart 26 and pixelOffset 74 at 4 bpp give min(16, 48 / 3) = 16 entries.
    if (core) // no count field: the table fills the room before the pixels
        count = qMin(maxColors, (h.pixelOffset - tableStart) / entrySize);
    else
        count = colorsUsed == 0 ? maxColors : qint64(colorsUsed);
    // A colorsUsed of 300 at 8 bpp, or a table that runs into the pixels, throws.
    if (count < 1 || count > maxColors || tableStart + count * entrySize > h.pixelOffset)
        Invalid();
    const uchar *p = bytes.At(tableStart, count * entrySize);
    for (qint64 i = 0; i < count; ++i, p += entrySize)
        h.palette.append(qRgb(p[2], p[1], p[0]));
    // Padding gives every index that bpp bits can hold a colour: 16 entries at 4 bpp, 256 at 8.
    while (h.palette.size() < maxColors) // indices beyond the table show black
        h.palette.append(qRgb(0, 0, 0));
}

Header ReadHeader(const Bytes &bytes)
{
    const uchar *magic = bytes.At(0, 2);
    if (magic[0] != 'B' || magic[1] != 'M')
        Invalid();
    Header h;
    h.pixelOffset = bytes.U32(10);
    const qint64 headerSize = bytes.U32(14);
    // 16 and 64: OS/2 2.x (a short form and the whole one); 52 and 56: the
    // Windows info header with the colour masks (and alpha mask) inside it.
    static const qint64 kKnownSizes[] = {12, 16, 40, 52, 56, 64, 108, 124};
    if (std::find(std::begin(kKnownSizes), std::end(kKnownSizes), headerSize) == std::end(kKnownSizes))
        Invalid();
    // Checks only the declared header; mask reads past it are checked by Bytes itself.
    bytes.At(kFileHeaderSize, headerSize); // the whole header must be present
    const bool core = headerSize == kCoreHeaderSize;

    int planes = 0;
    quint32 colorsUsed = 0;
    if (core) {
        // Core fields are unsigned 16-bit, so a core bitmap is never top-down.
        h.width = bytes.U16(18);
        h.height = bytes.U16(20);
        planes = bytes.U16(22);
        h.bitsPerPixel = bytes.U16(24);
    } else {
        // Signed here: a negative height marks top-down rows and is made positive below.
        h.width = bytes.I32(18);
        h.height = bytes.I32(22);
        planes = bytes.U16(26);
        h.bitsPerPixel = bytes.U16(28);
        // The short OS/2 2.x header ends before these: they are zero.
        const bool shortForm = headerSize == 16;
        h.compression = shortForm ? kRgb : bytes.U32(30);
        colorsUsed = shortForm ? 0 : bytes.U32(46);
        // The OS/2 2.x header gives codes 3 and 4 other meanings (Huffman, RLE24).
        if (headerSize == 64 && h.compression > kRle4)
            Invalid();
    }
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;
    }
    if (planes != 1 || !PictureSizeAcceptable(h.width, h.height, 4))
        Invalid();

    const int bpp = h.bitsPerPixel;
    bool combinationKnown = false;
    // RLE needs bottom-up rows, so a negative height with RLE throws.
    switch (h.compression) {
    case kRgb:
        combinationKnown = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
        break;
    case kRle8:
        combinationKnown = bpp == 8 && !h.topDown;
        break;
    case kRle4:
        combinationKnown = bpp == 4 && !h.topDown;
        break;
    case kBitfields:
    case kAlphaBitfields:
        combinationKnown = bpp == 16 || bpp == 32;
        break;
    default:
        break; // embedded JPEG/PNG and unknown codes
    }
    if (!combinationKnown)
        Invalid();

    qint64 tableStart = kFileHeaderSize + headerSize;
    if (!IsIndexed(bpp))
        ReadMasks(bytes, headerSize, h, &tableStart);
    // The pixels must start after the header, masks and palette room, and at least one byte of
    // them must be present.
    if (h.pixelOffset < tableStart || h.pixelOffset >= bytes.Size())
        Invalid();
    if (IsIndexed(bpp))
        ReadPalette(bytes, core, colorsUsed, tableStart, h);

    h.pixelEnd = bytes.Size();
    // The image size field exists only in headers of 40 bytes or more. For RLE, a nonzero value
    // ends the stream early: pixelOffset 1078 with imageSize 500 gives an end of min(file size,
    // 1578). Other kinds check stride × height against the data instead.
    const quint32 imageSize = headerSize < 40 ? 0 : bytes.U32(34);
    if ((h.compression == kRle4 || h.compression == kRle8) && imageSize != 0)
        h.pixelEnd = qMin(h.pixelEnd, h.pixelOffset + qint64(imageSize));
    return h;
}

QImage NewImage(const Header &h, QImage::Format format)
{
    QImage image(int(h.width), int(h.height), format);
    // A null image means the allocation failed.
    if (image.isNull())
        Invalid();
    if (format == QImage::Format_Indexed8) {
        image.setColorTable(h.palette);
        // Index 0 everywhere, so the image holds defined pixels before the rows are written.
        image.fill(0);
    }
    return image;
}

// File rows run bottom-up unless the height was negative.
int TargetLine(const Header &h, qint64 fileRow)
{
    return int(h.topDown ? fileRow : h.height - 1 - fileRow);
}

QImage DecodeIndexed(const Bytes &bytes, const Header &h)
{
    // Each row is padded to a multiple of 4 bytes: 5 pixels at 4 bpp take 20 bits, so (20 + 31) /
    // 32 × 4 = 4 bytes.
    const qint64 stride = (h.width * h.bitsPerPixel + 31) / 32 * 4;
    // The whole block is checked once, so the loops below index without further checks.
    const uchar *pixels = bytes.At(h.pixelOffset, stride * h.height);
    QImage image = NewImage(h, QImage::Format_Indexed8);
    const int bpp = h.bitsPerPixel;
    const int perByte = 8 / bpp;
    const int mask = (1 << bpp) - 1;
    for (qint64 row = 0; row < h.height; ++row) {
        const uchar *in = pixels + row * stride;
        uchar *out = image.scanLine(TargetLine(h, row));
        for (qint64 x = 0; x < h.width; ++x) {
            // The leftmost pixel sits in the high bits: at 4 bpp, x = 0 gives shift 4 and x = 1
            // gives shift 0.
            const int shift = 8 - bpp * (1 + int(x % perByte));
            out[x] = uchar((in[x / perByte] >> shift) & mask);
        }
    }
    return image;
}

QImage DecodeDirect(const Bytes &bytes, const Header &h)
{
    const int bytesPerPixel = h.bitsPerPixel / 8;
    const qint64 stride = (h.width * h.bitsPerPixel + 31) / 32 * 4;
    const uchar *pixels = bytes.At(h.pixelOffset, stride * h.height);
    QImage image = NewImage(h, h.alpha.Present() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    bool anyAlpha = false;
    for (qint64 row = 0; row < h.height; ++row) {
        const uchar *in = pixels + row * stride;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(TargetLine(h, row)));
        for (qint64 x = 0; x < h.width; ++x, in += bytesPerPixel) {
            // Assembles the little-endian pixel value from 2, 3 or 4 bytes so the channel masks
            // apply to it.
            quint32 pixel = in[0] | (quint32(in[1]) << 8);
            if (bytesPerPixel >= 3)
                pixel |= quint32(in[2]) << 16;
            if (bytesPerPixel == 4)
                pixel |= quint32(in[3]) << 24;
            // Without an alpha mask every pixel is opaque.
            const int a = h.alpha.Present() ? h.alpha.Value(pixel) : 255;
            anyAlpha = anyAlpha || a != 0;
            out[x] = qRgba(h.red.Value(pixel), h.green.Value(pixel), h.blue.Value(pixel), a);
        }
    }
    // Many writers fill an alpha mask's bits with zero: such a picture is opaque, not invisible.
    if (h.alpha.Present() && !anyAlpha) {
        // Sets the alpha byte on every pixel, then relabels the image as RGB32.
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] |= 0xFF000000u;
        }
        image.reinterpretAsFormat(QImage::Format_RGB32);
    }
    return image;
}

} // namespace

QImage DecodeBmp(const QByteArray &data)
{
    const Bytes bytes(data);
    const Header header = ReadHeader(bytes);
    if (header.compression == kRle4 || header.compression == kRle8) {
        // At checks the stream range. pixelEnd exceeds pixelOffset because pixelOffset is below
        // the file size and a nonzero imageSize adds at least 1.
        const RleStream stream{bytes.At(header.pixelOffset, header.pixelEnd - header.pixelOffset),
                               header.pixelEnd - header.pixelOffset, header.width, header.height,
                               header.compression == kRle4};
        QImage image = DecodeRle(stream);
        // DecodeRle leaves the colour table unset; the padded palette covers every index it can
        // write.
        image.setColorTable(header.palette);
        return image;
    }
    if (IsIndexed(header.bitsPerPixel))
        return DecodeIndexed(bytes, header);
    return DecodeDirect(bytes, header);
}

} // namespace tk
