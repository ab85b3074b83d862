#include "toolkit/pictures/BmpRle.h"

#include "toolkit/base/Exception.h"

namespace tk {

namespace {

// A picture larger than this must get at least one pixel in kMinGivenShare
// from its stream: runs can only skip so much of a real picture, and a few
// bytes claiming millions of pixels should not cost their memory.
constexpr qint64 kSparsePictureLimit = qint64(1) << 20;
constexpr qint64 kMinGivenShare = 16;

[[noreturn]] void Invalid()
{
    throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
}

// One pass over the stream. Without a picture it only checks the stream and
// counts the pixels it gives; with one it writes them.
qint64 Walk(const RleStream &s, QImage *image)
{
    qint64 pos = 0;
    qint64 x = 0;
    qint64 row = 0; // counted from the bottom, in file order
    qint64 given = 0;
    auto line = [&]() { return image ? image->scanLine(int(s.height - 1 - row)) : nullptr; };
    for (;;) {
        if (pos + 2 > s.size) {
            if (row >= s.height)
                break; // all rows given; the end mark is missing but nothing is lost
            Invalid();
        }
        const int count = s.data[pos];
        const int value = s.data[pos + 1];
        pos += 2;
        if (count > 0) { // a run of one index (RLE4: two alternating indices)
            if (row >= s.height)
                Invalid();
            const qint64 kept = qMin<qint64>(count, s.width - x);
            if (uchar *out = line())
                for (qint64 i = 0; i < kept; ++i)
                    out[x + i] = uchar(s.fourBit ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            x += kept;
            given += kept;
        } else if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // move right and up
            if (pos + 2 > s.size)
                Invalid();
            x += s.data[pos];
            row += s.data[pos + 1];
            pos += 2;
            if (x > s.width || row > s.height)
                Invalid();
        } else { // literal indices, padded to a 16-bit boundary
            const qint64 dataBytes = s.fourBit ? (value + 1) / 2 : value;
            const qint64 padded = (dataBytes + 1) & ~qint64(1);
            if (pos + padded > s.size || row >= s.height)
                Invalid();
            const qint64 kept = qMin<qint64>(value, s.width - x);
            if (uchar *out = line()) {
                const uchar *in = s.data + pos;
                for (qint64 i = 0; i < kept; ++i)
                    out[x + i] = uchar(s.fourBit ? (i % 2 == 0 ? in[i / 2] >> 4 : in[i / 2] & 0x0F) : in[i]);
            }
            x += kept;
            given += kept;
            pos += padded;
        }
    }
    return given;
}

} // namespace

QImage DecodeRle(const RleStream &stream)
{
    const qint64 given = Walk(stream, nullptr);
    const qint64 pixels = stream.width * stream.height;
    if (pixels > kSparsePictureLimit && given < pixels / kMinGivenShare)
        Invalid();
    QImage image(int(stream.width), int(stream.height), QImage::Format_Indexed8);
    if (image.isNull())
        Invalid();
    image.fill(0);
    Walk(stream, &image);
    return image;
}

} // namespace tk
