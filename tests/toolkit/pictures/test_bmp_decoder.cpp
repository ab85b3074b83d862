// Bitmap decoding: every kind our encoder writes comes back pixel for pixel,
// bitmaps from another writer load, and broken or hostile files give
// "Bitmap image is not valid" without crashing.
#include "PictureCompare.h"
#include "toolkit/base/Exception.h"
#include "toolkit/pictures/BmpDecoder.h"
#include "tools/bmp/BmpWriter.h"

#include <QBuffer>
#include <QColor>
#include <QRandomGenerator>
#include <QtTest>

using tk::BmpHeader;
using tk::BmpKind;
using tk::BmpPacking;

// Registering BmpKind as a metatype lets it be a QTest data column, so addColumn<BmpKind> and
// QFETCH(BmpKind, ...) below compile.
Q_DECLARE_METATYPE(tk::BmpKind)

namespace {

// Every refusal is compared with this exact text, so changing the decoder's message breaks
// brokenFilesAreInvalid and mutatedFilesNeverCrash.
const QString kInvalid = QStringLiteral("Bitmap image is not valid");

// A picture with `colors` distinct colours, odd width, long runs (uniform
// rows wider than 255), pairs and single-pixel changes, and nothing
// symmetric, so flips, padding and RLE groups all show.
QImage PatternImage(int colors, int width = 301, int height = 23)
{
    QList<QRgb> table;
    for (int i = 0; i < colors; ++i)
        table.append(QColor::fromHsv(i * 359 / colors, 180 + (i % 3) * 30, 60 + (i % 4) * 60).rgb());
    // Index 0 is forced to pure black whatever the HSV formula gives, so PatternImage(1, 1, 1) is
    // one black pixel.
    table[0] = qRgb(0, 0, 0);
    // RGB32 has no alpha, so the round-trip comparisons, which skip alpha, see only colour.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int index;
            // Rows 0, 5, 10, 15 and 20 are one colour across the full width; at the default width
            // of 301 that run is longer than 255, so an RLE writer must split it. Otherwise, with
            // width 301, columns 0–99 are a long run, 100–199 change every second pixel (x / 2 is
            // the same for 100 and 101), and 200–300 change every pixel.
            if (y % 5 == 0)
                index = y % colors; // one run across the row
            else if (x < width / 3)
                index = (y + 1) % colors; // long run
            else if (x < 2 * width / 3)
                index = ((x / 2) * 5 + y) % colors; // pairs
            else
                index = (x * 7 + y * 3) % colors; // every pixel differs
            image.setPixel(x, y, table[index]);
        }
    }
    return image;
}

// The row name is BmpKindName plus the note. An empty note leaves a trailing space, and the note
// "1x1" is what everyKindRoundTrips looks for to pick a one-pixel picture.
void AddKind(const char *note, BmpKind kind, int colors, int tolerance)
{
    const QString name = tk::BmpKindName(kind) + QStringLiteral(" ") + QLatin1String(note);
    QTest::newRow(qPrintable(name)) << kind << colors << tolerance;
}

// Writes `value` little-endian into four existing bytes; the caller must keep offset + 4 within
// the array.
void PutU32(QByteArray &data, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// A small valid RLE8 file whose stream starts right after a 2-colour palette.
QByteArray Rle8File(const QByteArray &stream, int width = 4, int height = 2)
{
    QImage two(width, height, QImage::Format_RGB32);
    two.fill(Qt::white);
    two.setPixel(0, 0, qRgb(0, 0, 0));
    // EncodeBmp is used only for its headers and palette; the pixel stream it writes is cut off
    // below.
    QByteArray file = tk::EncodeBmp(two, BmpKind{8, BmpPacking::Rle});
    // 62 = 14-byte file header + 40-byte info header + two 4-byte palette entries. The cut relies
    // on EncodeBmp writing exactly that layout for this two-colour picture, and the pixel offset
    // it stored then still points at the appended stream.
    const int offset = 14 + 40 + 2 * 4;
    file.truncate(offset);
    file.append(stream);
    // Offset 34 is the image-size field, set to the new stream's length.
    PutU32(file, 34, quint32(stream.size()));
    return file;
}

} // namespace

class TestBmpDecoder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKindRoundTrips_data();
    void everyKindRoundTrips();
    void alphaMaskIsKept();
    void zeroAlphaMeansOpaque();
    void loadsBitmapsOfAnotherWriter();
    void brokenFilesAreInvalid_data();
    void brokenFilesAreInvalid();
    void mutatedFilesNeverCrash();
};

void TestBmpDecoder::everyKindRoundTrips_data()
{
    QTest::addColumn<BmpKind>("kind");
    QTest::addColumn<int>("colors");
    QTest::addColumn<int>("tolerance");
    // Indexed kinds get no more colours than their palette holds, so they must be exact.
    AddKind("", {1}, 2, 0);
    AddKind("", {4}, 16, 0);
    AddKind("", {8}, 256, 0);
    AddKind("", {4, BmpPacking::Rle}, 16, 0);
    // RLE8 with 200 colours rather than 256, so the palette written is shorter than the 8-bit
    // maximum.
    AddKind("", {8, BmpPacking::Rle}, 200, 0);
    // 16-bit kinds keep 5 or 6 bits per channel. A channel of 7 stored in 5 bits comes back as 0,
    // which fits within the tolerance of 8.
    AddKind("", {16}, 256, 8);
    AddKind("", {16, BmpPacking::Bitfields555}, 256, 8);
    AddKind("", {16, BmpPacking::Bitfields565}, 256, 8);
    AddKind("", {24}, 256, 0);
    AddKind("", {32}, 256, 0);
    AddKind("", {32, BmpPacking::Bitfields8888}, 256, 0);
    AddKind("", {1, BmpPacking::Plain, BmpHeader::Core12}, 2, 0);
    AddKind("", {4, BmpPacking::Plain, BmpHeader::Core12}, 9, 0);
    AddKind("", {8, BmpPacking::Plain, BmpHeader::Core12}, 256, 0);
    AddKind("", {24, BmpPacking::Plain, BmpHeader::Core12}, 256, 0);
    // The trailing true selects a top-down layout, as the "top-down" rows of the conformance test
    // use it.
    AddKind("", {8, BmpPacking::Plain, BmpHeader::Info40, true}, 100, 0);
    AddKind("", {24, BmpPacking::Plain, BmpHeader::Info40, true}, 256, 0);
    AddKind("", {32, BmpPacking::Bitfields8888, BmpHeader::Info40, true}, 256, 0);
    AddKind("", {24, BmpPacking::Plain, BmpHeader::V4}, 256, 0);
    AddKind("", {16, BmpPacking::Bitfields565, BmpHeader::V4}, 256, 8);
    AddKind("", {4, BmpPacking::Plain, BmpHeader::V5}, 16, 0);
    AddKind("", {8, BmpPacking::Rle, BmpHeader::V5}, 256, 0);
    AddKind("", {32, BmpPacking::Bitfields8888, BmpHeader::V5}, 256, 0);
    AddKind("", {16, BmpPacking::Plain, BmpHeader::V5, true}, 256, 8);
    // The note "1x1" makes the test function ignore `colors` and encode one black pixel as RLE4.
    AddKind("1x1", {4, BmpPacking::Rle}, 1, 0);
}

void TestBmpDecoder::everyKindRoundTrips()
{
    QFETCH(BmpKind, kind);
    QFETCH(int, colors);
    QFETCH(int, tolerance);
    const QImage source =
        QByteArray(QTest::currentDataTag()).endsWith("1x1") ? PatternImage(1, 1, 1) : PatternImage(colors);
    const QByteArray file = tk::EncodeBmp(source, kind);

    const QImage decoded = tk::DecodeBmp(file);
    QCOMPARE(FirstDifference(source, decoded, tolerance), QString());

    // Qt's own reader must agree, so that our writer and reader cannot share one mistake.
    // Qt does not read the alpha-bitfields compression code, so that one kind is ours alone.
    QImage viaQt;
    // When Qt cannot read the file, the failure is accepted only for 32-bit alpha bitfields in a
    // 40-byte header; any other kind fails with the message.
    if (viaQt.loadFromData(file, "BMP"))
        QCOMPARE(FirstDifference(source, viaQt, tolerance), QString());
    else
        QVERIFY2(kind.packing == BmpPacking::Bitfields8888 && kind.header == BmpHeader::Info40,
                 "Qt could not read a bitmap we wrote");
}

void TestBmpDecoder::alphaMaskIsKept()
{
    QImage source(5, 3, QImage::Format_ARGB32);
    source.fill(qRgba(10, 20, 30, 255));
    // Together with the fill, this gives alpha 255, 128 and 0; the QImage is not premultiplied, so
    // colours stay as written even at alpha 0.
    source.setPixel(1, 1, qRgba(200, 100, 50, 128));
    source.setPixel(4, 2, qRgba(0, 0, 0, 0));
    for (BmpHeader header : {BmpHeader::Info40, BmpHeader::V5}) {
        const QImage decoded = tk::DecodeBmp(tk::EncodeBmp(source, {32, BmpPacking::Bitfields8888, header}));
        QVERIFY(decoded.hasAlphaChannel());
        // Tolerance 0 with alpha compared, under both the 40-byte and the V5 header.
        QCOMPARE(FirstDifference(source, decoded, 0, true), QString());
    }
}

void TestBmpDecoder::zeroAlphaMeansOpaque()
{
    // A 32-bit file with an alpha mask but all alpha bytes zero shows opaque.
    QImage source(4, 2, QImage::Format_ARGB32);
    source.fill(qRgba(40, 50, 60, 0));
    const QImage decoded = tk::DecodeBmp(tk::EncodeBmp(source, {32, BmpPacking::Bitfields8888, BmpHeader::V5}));
    // qRgb carries alpha 255, so this comparison already fails if the zero alpha bytes were kept;
    // the next line states it on its own.
    QCOMPARE(decoded.pixel(3, 1), qRgb(40, 50, 60));
    QCOMPARE(qAlpha(decoded.pixel(3, 1)), 255);
}

void TestBmpDecoder::loadsBitmapsOfAnotherWriter()
{
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_Indexed8, QImage::Format_Mono}) {
        // Two colours for Mono, 50 for Indexed8 (within 256). The reference is the converted
        // picture, so whatever the conversion changed is also what Qt's writer stored.
        const QImage source = PatternImage(format == QImage::Format_Mono ? 2 : 50).convertToFormat(format);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(source.save(&buffer, "BMP"));
        QCOMPARE(FirstDifference(source, tk::DecodeBmp(bytes), 0), QString());
    }
}

void TestBmpDecoder::brokenFilesAreInvalid_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray good8 = tk::EncodeBmp(PatternImage(50, 16, 8), {8});
    const QByteArray good24 = tk::EncodeBmp(PatternImage(50, 16, 8), {24});
    const QByteArray good565 = tk::EncodeBmp(PatternImage(50, 16, 8), {16, BmpPacking::Bitfields565});
    auto patched = [](QByteArray file, int offset, quint32 value) {
        PutU32(file, offset, value);
        return file;
    };
    auto patched16 = [](QByteArray file, int offset, quint16 value) {
        file[offset] = char(value & 0xFF);
        file[offset + 1] = char(value >> 8);
        return file;
    };

    QTest::newRow("zero bytes") << QByteArray();
    QTest::newRow("signature only") << QByteArray("BM");
    // 0x4D42 is "BM" read little-endian; adding 1 changes the first byte only.
    QTest::newRow("not BM") << patched16(good24, 0, 0x4D42 + 1);
    QTest::newRow("truncated file header") << good24.left(10);
    QTest::newRow("truncated info header") << good24.left(30);
    // 14 + 40 + 20 keeps five of the palette's 4-byte entries.
    QTest::newRow("truncated palette") << good8.left(14 + 40 + 20);
    QTest::newRow("truncated pixels") << good24.left(good24.size() - 10);
    QTest::newRow("png data") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::newRow("unknown header size") << patched(good24, 14, 20);
    // The header claims 124 bytes, but the file ends 10 bytes short of that.
    QTest::newRow("header size beyond file") << patched(good24, 14, 124).left(14 + 100);
    QTest::newRow("zero width") << patched(good24, 18, 0);
    QTest::newRow("negative width") << patched(good24, 18, quint32(-5));
    QTest::newRow("zero height") << patched(good24, 22, 0);
    // 0x80000000 is the most negative 32-bit height, whose magnitude does not fit back in a signed
    // 32-bit value.
    QTest::newRow("most negative height") << patched(good24, 22, 0x80000000u);
    QTest::newRow("huge claimed size") << patched(patched(good24, 18, 100000), 22, 100000);
    // 20000 x 20000 at 4 bytes per pixel would need 1.6 billion bytes.
    QTest::newRow("sides allowed, memory not") << patched(patched(good24, 18, 20000), 22, 20000);
    // Nine rows claimed against eight rows of data.
    QTest::newRow("claimed larger than data") << patched(good24, 22, 9);
    QTest::newRow("two planes") << patched16(good24, 26, 2);
    QTest::newRow("7 bits per pixel") << patched16(good24, 28, 7);
    // Compression 4 is JPEG and 1 is RLE8, neither of which fits 24 bits per pixel.
    QTest::newRow("embedded JPEG") << patched(good24, 30, 4);
    QTest::newRow("RLE8 at 24 bpp") << patched(good24, 30, 1);
    QTest::newRow("pixel offset past end") << patched(good24, 10, quint32(good24.size() + 100));
    QTest::newRow("pixel offset inside header") << patched(good24, 10, 20);
    // 62 lies inside good8's palette, which starts at 54.
    QTest::newRow("pixel offset inside palette") << patched(good8, 10, 14 + 40 + 8);
    // Offset 46 is the colours-used count.
    QTest::newRow("palette count 2^32-1") << patched(good8, 46, 0xFFFFFFFFu);
    QTest::newRow("palette count beyond 2^bpp") << patched(good8, 46, 257);
    // Offset 54 is the first colour mask, stored just after the 40-byte header; 0xF00F has a gap
    // between its bits, and 0x1F0000 lies above bit 15.
    QTest::newRow("mask with a gap") << patched(good565, 54, 0xF00F);
    QTest::newRow("16-bit mask wider than pixel") << patched(good565, 54, 0x1F0000);

    // RLE8 streams on a 4 x 2 picture (pairs: count, value or 0, code).
    QTest::newRow("rle run above top row") << Rle8File(QByteArray("\0\0\0\0\x02\x01\0\1", 8));
    // Two end-of-line codes pass both rows before the run. The moves go 9 right on a 4-wide
    // picture and 5 up on a 2-high one.
    QTest::newRow("rle move past edge") << Rle8File(QByteArray("\0\x02\x09\x00\0\1", 6));
    QTest::newRow("rle move above top") << Rle8File(QByteArray("\0\x02\x00\x05\0\1", 6));
    QTest::newRow("rle literal past data") << Rle8File(QByteArray("\0\x04\1\1", 4));
    // Only the first row is filled before the data ends, with no end-of-bitmap code.
    QTest::newRow("rle stream ends early") << Rle8File(QByteArray("\x04\x01\0\0", 4));
    QTest::newRow("rle no stream") << Rle8File(QByteArray());
    // Height -2 makes the RLE file top-down, which must be refused.
    QTest::newRow("rle top-down") << patched(Rle8File(QByteArray("\0\1", 2)), 22, quint32(-2));
}

void TestBmpDecoder::brokenFilesAreInvalid()
{
    QFETCH(QByteArray, file);
    try {
        const QImage image = tk::DecodeBmp(file);
        // Reaching here means a broken file decoded; the message gives the size it produced.
        QFAIL(qPrintable(QStringLiteral("decoded a %1x%2 picture").arg(image.width()).arg(image.height())));
    } catch (const tk::EInvalidGraphic &error) {
        QCOMPARE(error.Message(), kInvalid);
    }
}

void TestBmpDecoder::mutatedFilesNeverCrash()
{
    // Random damage to headers and data of each layout: the decoder must
    // either give a picture or report the file invalid (run under ASan too).
    const QImage source = PatternImage(12, 19, 7);
    const QList<BmpKind> kinds = {{4, BmpPacking::Rle},
                                  {8, BmpPacking::Rle},
                                  {1},
                                  {8, BmpPacking::Plain, BmpHeader::Core12},
                                  {16, BmpPacking::Bitfields565, BmpHeader::V4},
                                  {32, BmpPacking::Bitfields8888}};
    // A fixed seed makes every run damage the same bytes, so a failure can be repeated.
    QRandomGenerator random(20240607);
    int decoded = 0, invalid = 0;
    for (const BmpKind &kind : kinds) {
        const QByteArray good = tk::EncodeBmp(source, kind);
        // 800 rounds for each of the six kinds gives 4800 damaged files.
        for (int round = 0; round < 800; ++round) {
            QByteArray file = good;
            const int changes = 1 + random.bounded(4);
            for (int i = 0; i < changes; ++i) {
                // Mostly the header and palette, where the sizes and offsets live.
                const int where = random.bounded(3) == 0 ? random.bounded(int(file.size()))
                                                         : random.bounded(qMin(int(file.size()), 80));
                file[where] = char(random.bounded(256));
            }
            // One file in four is also cut to a random length from 0 to size - 1.
            if (random.bounded(4) == 0)
                file.truncate(random.bounded(int(file.size())));
            try {
                const QImage image = tk::DecodeBmp(file);
                QVERIFY(!image.isNull());
                ++decoded;
            } catch (const tk::EInvalidGraphic &error) {
                QCOMPARE(error.Message(), kInvalid);
                ++invalid;
            }
        }
    }
    // Both outcomes must occur at least once, so the damage neither always breaks the file nor
    // never does, and both paths are exercised.
    QVERIFY(decoded > 0 && invalid > 0);
}

QTEST_GUILESS_MAIN(TestBmpDecoder)
#include "test_bmp_decoder.moc"
