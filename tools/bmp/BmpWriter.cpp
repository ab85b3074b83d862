/*
 * Builds a whole BMP file in memory from a QImage. EncodeBmp checks the kind, reduces indexed
 * kinds to a palette through QuantizePicture, and encodes every row in file order as packed
 * indices, RLE runs or direct colour. Only after that does it write the file header, the info
 * header, any masks and the palette, because their offsets and size fields depend on the palette
 * and pixel byte counts. BmpKindName turns the same kind into a short label, and every multi-byte
 * field is written little-endian through Put16 and Put32.
 */
#include "tools/bmp/BmpWriter.h"

#include "tools/bmp/PaletteQuantizer.h"

#include <stdexcept>

namespace tk {
namespace {

// Values written to the info header's compression field. kAlphaBitfields is chosen only for a
// 32-bit masked kind with the 40-byte header.
enum : quint32 { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6 };

// Little-endian appends.
void Put16(QByteArray &out, quint32 value)
{
    // Low byte first; only the low 16 bits of value are written.
    out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}
void Put32(QByteArray &out, quint32 value)
{
    // Low half first, so 0x11223344 becomes the bytes 44 33 22 11.
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void Check(bool condition, const char *what)
{
    if (!condition)
        throw std::invalid_argument(what);
}

// Throws on the first rule the image and kind break, so EncodeBmp never writes a partial file for
// an impossible combination.
void Validate(const QImage &image, const BmpKind &kind)
{
    const int bpp = kind.bitsPerPixel;
    Check(!image.isNull(), "null image");
    Check(bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32, "bits per pixel");
    switch (kind.packing) {
    case BmpPacking::Plain:
        break;
    case BmpPacking::Rle:
        // RLE is refused for top-down kinds, and for any depth other than 4 or 8 bits.
        Check((bpp == 4 || bpp == 8) && !kind.topDown, "RLE needs 4 or 8 bpp, bottom-up");
        break;
    case BmpPacking::Bitfields555:
    case BmpPacking::Bitfields565:
        Check(bpp == 16, "16-bit masks need 16 bpp");
        break;
    case BmpPacking::Bitfields8888:
        Check(bpp == 32, "32-bit masks need 32 bpp");
        break;
    }
    if (kind.header == BmpHeader::Core12) {
        Check(kind.packing == BmpPacking::Plain && !kind.topDown && bpp != 16 && bpp != 32,
              "an OS/2 core header holds only plain bottom-up 1/4/8/24 bpp");
        // The core header stores width and height in 16 bits each (see the Put16 calls in
        // EncodeBmp).
        Check(image.width() <= 0xFFFF && image.height() <= 0xFFFF, "OS/2 core header size");
    }
}

struct Masks {
    quint32 red = 0, green = 0, blue = 0, alpha = 0;
};

// Plain and Rle return all-zero masks; V4 and V5 headers still write these zeros into their mask
// fields.
Masks MasksOf(BmpPacking packing)
{
    switch (packing) {
    case BmpPacking::Bitfields555:
        return {0x7C00, 0x03E0, 0x001F, 0};
    case BmpPacking::Bitfields565:
        return {0xF800, 0x07E0, 0x001F, 0};
    case BmpPacking::Bitfields8888:
        return {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    default:
        return {};
    }
}

bool HasMasks(BmpPacking packing)
{
    return packing == BmpPacking::Bitfields555 || packing == BmpPacking::Bitfields565
        || packing == BmpPacking::Bitfields8888;
}

quint32 CompressionOf(const BmpKind &kind)
{
    // Validate has already limited RLE to 4 or 8 bpp, so this choice is exhaustive.
    if (kind.packing == BmpPacking::Rle)
        return kind.bitsPerPixel == 8 ? kRle8 : kRle4;
    if (!HasMasks(kind.packing))
        return kRgb;
    // A plain info header has room for an alpha mask only with the alpha variant.
    if (kind.packing == BmpPacking::Bitfields8888 && kind.header == BmpHeader::Info40)
        return kAlphaBitfields;
    // Masked kinds in a V4 or V5 header, and 555/565 in the 40-byte header, use the plain
    // bitfields code; V4/V5 carry the alpha mask in the header itself.
    return kBitfields;
}

qint64 HeaderSize(BmpHeader header)
{
    switch (header) {
    case BmpHeader::Core12:
        return 12;
    case BmpHeader::Info40:
        return 40;
    case BmpHeader::V4:
        return 108;
    case BmpHeader::V5:
        return 124;
    }
    // Reached only for a value outside the enum.
    return 40;
}

// --- pixel data -----------------------------------------------------------

void PadRow(QByteArray &out, qsizetype rowStart)
{
    // Pads the row begun at rowStart to a multiple of 4 bytes; for example, three 24-bit pixels
    // take 9 bytes and get 3 zero bytes.
    while ((out.size() - rowStart) % 4 != 0)
        out.append('\0');
}

void AppendIndexedRow(QByteArray &out, const QByteArray &indices, int bpp)
{
    const qsizetype start = out.size();
    // Pixels per byte is 8 for 1 bpp, 2 for 4 bpp and 1 for 8 bpp. The first pixel goes into the
    // highest bits, and a last partial byte is filled with index 0. Each index must fit in bpp
    // bits, which the palette limit of 2^bpp ensures.
    const int perByte = 8 / bpp;
    for (qsizetype x = 0; x < indices.size(); x += perByte) {
        int byte = 0;
        for (int i = 0; i < perByte; ++i) {
            const int index = x + i < indices.size() ? uchar(indices[x + i]) : 0;
            // At 4 bpp, i = 0 shifts by 4 and i = 1 by 0, so the indices 3 and 5 give the byte
            // 0x35.
            byte |= index << (8 - bpp * (i + 1));
        }
        out.append(char(byte));
    }
    PadRow(out, start);
}

void AppendDirectRow(QByteArray &out, const QRgb *line, int width, const BmpKind &kind)
{
    const qsizetype start = out.size();
    for (int x = 0; x < width; ++x) {
        const QRgb p = line[x];
        const quint32 r = quint32(qRed(p)), g = quint32(qGreen(p)), b = quint32(qBlue(p));
        switch (kind.bitsPerPixel) {
        case 16:
            // 5-6-5 keeps the top 5 bits of red at bit 11, the top 6 of green at bit 5 and the top
            // 5 of blue. Plain 16 bpp and 555 drop to 5 bits per channel.
            if (kind.packing == BmpPacking::Bitfields565)
                Put16(out, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
            else
                Put16(out, ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
            break;
        case 24:
            out.append(char(b)).append(char(g)).append(char(r));
            break;
        // The fourth byte holds alpha only for the 8888 packing. Plain 32 bpp writes 0 there.
        default: // 32
            out.append(char(b)).append(char(g)).append(char(r));
            out.append(char(kind.packing == BmpPacking::Bitfields8888 ? qAlpha(p) : 0));
            break;
        }
    }
    PadRow(out, start);
}

// One row of RLE8/RLE4: runs of one index as encoded pairs, stretches of
// differing indices as literal groups (at least three, padded to 16 bits).
void AppendRleRow(QByteArray &out, const QByteArray &indices, bool fourBit)
{
    // Works on one row of palette indices. In 4-bit mode, a run's value byte holds the index in
    // both nibbles, so every pixel of the run gets the same colour.
    const int width = int(indices.size());
    auto at = [&](int x) { return uchar(indices[x]); };
    int x = 0;
    while (x < width) {
        int run = 1;
        // A run is capped at 255 because its length is stored in one byte.
        while (x + run < width && run < 255 && at(x + run) == at(x))
            ++run;
        if (run >= 2) {
            out.append(char(run)).append(char(fourBit ? (at(x) << 4) | at(x) : at(x)));
            x += run;
            continue;
        }
        // The literal stretch grows until three equal indices begin, the row ends, or 255 pixels
        // are gathered. Those three equal indices are then left for the next pass to encode as a
        // run.
        int end = x;
        while (end < width && end - x < 255) {
            if (end + 2 < width && at(end) == at(end + 1) && at(end) == at(end + 2))
                break;
            ++end;
        }
        const int count = end - x;
        // After a zero byte, a count of 0, 1 or 2 would be read as end of line, end of bitmap or a
        // position move, so short stretches become runs of one pixel each.
        if (count < 3) { // too short for a literal group: single-pixel runs
            for (int i = 0; i < count; ++i)
                out.append(char(1)).append(char(fourBit ? at(x + i) << 4 : at(x + i)));
        } else {
            out.append('\0').append(char(count));
            const qsizetype start = out.size();
            if (fourBit) {
                for (int i = 0; i < count; i += 2)
                    out.append(char((at(x + i) << 4) | (i + 1 < count ? at(x + i + 1) : 0)));
            } else {
                for (int i = 0; i < count; ++i)
                    out.append(char(at(x + i)));
            }
            // Literal data must end on a 16-bit boundary; for example, five 4-bit pixels take 3
            // bytes and get one zero byte of padding.
            if ((out.size() - start) % 2 != 0)
                out.append('\0');
        }
        x = end;
    }
    out.append('\0').append('\0'); // end of line
}

// Rows in file order: bottom-up unless the kind is top-down.
QList<int> FileRowOrder(int height, bool topDown)
{
    // With height 3 and bottom-up, the order is 2, 1, 0: the bottom image row is written first.
    QList<int> order;
    for (int i = 0; i < height; ++i)
        order.append(topDown ? i : height - 1 - i);
    return order;
}

} // namespace

// Built from bpp, packing, header and direction; for example, {24, Plain, Core12, false} gives
// "24bpp-os2core", and the 40-byte header is labelled "-v3".
QString BmpKindName(const BmpKind &kind)
{
    QString name = QStringLiteral("%1bpp").arg(kind.bitsPerPixel);
    switch (kind.packing) {
    case BmpPacking::Plain:
        break;
    case BmpPacking::Rle:
        name += QStringLiteral("-rle");
        break;
    case BmpPacking::Bitfields555:
        name += QStringLiteral("-555");
        break;
    case BmpPacking::Bitfields565:
        name += QStringLiteral("-565");
        break;
    case BmpPacking::Bitfields8888:
        name += QStringLiteral("-8888");
        break;
    }
    switch (kind.header) {
    case BmpHeader::Core12:
        name += QStringLiteral("-os2core");
        break;
    case BmpHeader::Info40:
        name += QStringLiteral("-v3");
        break;
    case BmpHeader::V4:
        name += QStringLiteral("-v4");
        break;
    case BmpHeader::V5:
        name += QStringLiteral("-v5");
        break;
    }
    if (kind.topDown)
        name += QStringLiteral("-topdown");
    return name;
}

// Validate throws before any work is done, so an invalid kind produces no output.
QByteArray EncodeBmp(const QImage &source, BmpKind kind)
{
    Validate(source, kind);
    const int width = source.width();
    const int height = source.height();
    const int bpp = kind.bitsPerPixel;
    const bool indexed = bpp <= 8;
    const bool core = kind.header == BmpHeader::Core12;
    const quint32 compression = CompressionOf(kind);

    // Palette (indexed kinds) and pixel data first: the headers need their sizes.
    IndexedPicture picture;
    // The palette is limited to 2^bpp colours, so every index fits the pixel width.
    if (indexed)
        picture = QuantizePicture(source, 1 << bpp);
    // Direct kinds are read as ARGB32, so each scan line is an array of QRgb.
    const QImage argb = indexed ? QImage() : source.convertToFormat(QImage::Format_ARGB32);

    QByteArray pixels;
    // picture.rows is stored top row first, so the file-order y indexes it directly.
    for (int y : FileRowOrder(height, kind.topDown)) {
        if (kind.packing == BmpPacking::Rle)
            AppendRleRow(pixels, picture.rows[y], bpp == 4);
        else if (indexed)
            AppendIndexedRow(pixels, picture.rows[y], bpp);
        else
            AppendDirectRow(pixels, reinterpret_cast<const QRgb *>(argb.constScanLine(y)), width, kind);
    }
    if (kind.packing == BmpPacking::Rle) {
        // End-of-bitmap marker, written after the last row's end-of-line pair.
        pixels.append('\0').append('\1'); // end of bitmap
    }

    QByteArray palette;
    if (indexed) {
        // The core header has no colour count: its table always has 2^bpp entries.
        const int entries = core ? (1 << bpp) : int(picture.palette.size());
        for (int i = 0; i < entries; ++i) {
            const QRgb c = i < picture.palette.size() ? picture.palette[i] : qRgb(0, 0, 0);
            palette.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
            if (!core)
                palette.append('\0');
        }
    }

    const Masks masks = MasksOf(kind.packing);
    const qint64 headerSize = HeaderSize(kind.header);
    // Only the 40-byte header needs masks after it: V4 and V5 hold them inside the header, and
    // Validate keeps masks away from the core header. The block is 12 bytes, or 16 with alpha.
    const bool masksAfterHeader = kind.header == BmpHeader::Info40 && HasMasks(kind.packing);
    const qint64 masksSize = masksAfterHeader ? (compression == kAlphaBitfields ? 16 : 12) : 0;
    // 14 bytes of file header come first; for example, 8 bpp with a 40-byte header and 256 colours
    // gives 14 + 40 + 0 + 1024 = 1078.
    const qint64 pixelOffset = 14 + headerSize + masksSize + palette.size();

    QByteArray out;
    out.append("BM");
    // Total file size: the pixel data ends the file.
    Put32(out, quint32(pixelOffset + pixels.size()));
    Put32(out, 0); // reserved
    Put32(out, quint32(pixelOffset));

    Put32(out, quint32(headerSize));
    if (core) {
        Put16(out, quint32(width));
        Put16(out, quint32(height));
        Put16(out, 1);
        Put16(out, quint32(bpp));
    } else {
        Put32(out, quint32(width));
        // A top-down kind stores the height negated, written as its two's-complement 32-bit value.
        Put32(out, quint32(kind.topDown ? -height : height));
        Put16(out, 1);
        Put16(out, quint32(bpp));
        Put32(out, compression);
        Put32(out, quint32(pixels.size()));
        Put32(out, 2835); // 72 dots per inch, in dots per metre
        Put32(out, 2835);
        Put32(out, indexed ? quint32(picture.palette.size()) : 0);
        Put32(out, 0); // all colours important
    }
    if (masksAfterHeader) {
        Put32(out, masks.red);
        Put32(out, masks.green);
        Put32(out, masks.blue);
        if (compression == kAlphaBitfields)
            Put32(out, masks.alpha);
    }
    // The V4 block adds 4 masks, the colour space and 12 zero dwords: 40 + 16 + 4 + 48 = 108
    // bytes. V5 adds 16 more, giving 124, which matches HeaderSize.
    if (kind.header == BmpHeader::V4 || kind.header == BmpHeader::V5) {
        Put32(out, masks.red);
        Put32(out, masks.green);
        Put32(out, masks.blue);
        Put32(out, masks.alpha);
        Put32(out, 0x73524742); // colour space 'sRGB'
        for (int i = 0; i < 9 + 3; ++i)
            Put32(out, 0); // end points and gamma, unused with sRGB
        if (kind.header == BmpHeader::V5) {
            Put32(out, 4); // intent: pictures (perceptual)
            Put32(out, 0); // no profile
            Put32(out, 0);
            Put32(out, 0); // reserved
        }
    }
    // The palette follows the header and masks, so the pixels start exactly at pixelOffset.
    out.append(palette);
    out.append(pixels);
    return out;
}

} // namespace tk
