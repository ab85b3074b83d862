// Bitmaps as other programs write them: every layout ImageMagick's writers
// offer, headers of every size built by hand, and RLE streams with runs cut
// at the row end, moves and early ends. Each picture must match another
// decoder (ImageMagick's own, Qt's) or the picture it was made from; broken
// streams give "Bitmap image is not valid".
#include "PictureCompare.h"
#include "toolkit/base/Exception.h"
#include "toolkit/pictures/BmpDecoder.h"
#include "tools/bmp/BmpWriter.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using tk::BmpHeader;
using tk::BmpKind;
using tk::BmpPacking;

namespace {

const QString kInvalid = QStringLiteral("Bitmap image is not valid");

void Put(QByteArray &data, int offset, quint32 value, int bytes = 4)
{
    for (int i = 0; i < bytes; ++i)
        data[offset + i] = char((value >> (8 * i)) & 0xFF);
}

quint32 Get(const QByteArray &data, int offset)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | uchar(data[offset + i]);
    return value;
}

// The same bitmap with an info header of `size` bytes: cut, or padded with
// zeros, and the pixel offset moved to match.
QByteArray WithHeaderSize(const QByteArray &file, int size)
{
    const int old = int(Get(file, 14));
    QByteArray header = file.mid(14, qMin(old, size));
    header.append(QByteArray(qMax(0, size - old), '\0'));
    QByteArray out = file.left(14) + header + file.mid(14 + old);
    Put(out, 14, quint32(size));
    Put(out, 10, Get(file, 10) + quint32(size - old));
    return out;
}

// A picture of `colors` colours with an odd width and no symmetry.
QImage Pattern(int colors, bool alpha = false)
{
    QImage image(13, 7, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int index = (x * 3 + y * 5) % colors;
            const QColor colour = QColor::fromHsv(index * 359 / colors, 200, 80 + index * 170 / colors);
            image.setPixel(x, y, qRgba(colour.red(), colour.green(), colour.blue(), alpha ? 40 + 30 * (x % 7) : 255));
        }
    return image;
}

// A bitmap of `width` x `height` whose pixels are the RLE `stream`, with a
// palette where index i is grey level i * 16.
QByteArray RleFile(const QByteArray &stream, int width, int height, bool fourBit)
{
    const int colors = fourBit ? 16 : 256;
    QByteArray file(14 + 40, '\0');
    file[0] = 'B';
    file[1] = 'M';
    Put(file, 14, 40);
    Put(file, 18, quint32(width));
    Put(file, 22, quint32(height));
    Put(file, 26, 1, 2);
    Put(file, 28, fourBit ? 4 : 8, 2);
    Put(file, 30, fourBit ? 2 : 1);
    Put(file, 34, quint32(stream.size()));
    for (int i = 0; i < colors; ++i) {
        const char grey = char((i * 16) & 0xFF);
        file.append(grey).append(grey).append(grey).append('\0');
    }
    Put(file, 10, quint32(file.size()));
    file.append(stream);
    Put(file, 2, quint32(file.size()));
    return file;
}

// The palette indices of a decoded picture, row by row from the top.
QString Indices(const QImage &image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += QString::number(image.pixelIndex(x, y), 16);
        rows << row;
    }
    return rows.join(u'/');
}

QString Outcome(const QByteArray &file)
{
    try {
        return Indices(tk::DecodeBmp(file));
    } catch (const tk::EInvalidGraphic &error) {
        return error.Message();
    }
}

} // namespace

class TestBmpConformance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void imageMagickWriters_data();
    void imageMagickWriters();
    void headersOfEverySize_data();
    void headersOfEverySize();
    void rleStreams_data();
    void rleStreams();

private:
    QImage viaImageMagick(const QString &bmpPath);
    QTemporaryDir m_dir;
    QString m_convert;
};

void TestBmpConformance::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
}

QImage TestBmpConformance::viaImageMagick(const QString &bmpPath)
{
    QProcess convert;
    convert.start(m_convert, {bmpPath, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("png:-")});
    if (!convert.waitForFinished(60000) || convert.exitCode() != 0)
        return QImage();
    return QImage::fromData(convert.readAllStandardOutput(), "PNG");
}

// ImageMagick's BMP2 (12-byte header), BMP3 (40) and BMP (124) writers in
// each depth and compression they offer, from an odd-sized gradient (the RLE
// writer pads each row with a pixel past its end) and from a photograph.
void TestBmpConformance::imageMagickWriters_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("withAlpha");
    const QStringList gradient{"-size", "127x64", "gradient:red-blue"};
    const QStringList photo{"rose:"};
    struct Writer {
        const char *name;
        QStringList options;
        int tolerance;
        bool withAlpha;
    };
    const QList<Writer> writers = {
        {"BMP3 8-bit RLE8", {"-type", "palette", "-compress", "RLE", "BMP3:"}, 0, false},
        {"BMP3 8-bit", {"-type", "palette", "-compress", "None", "BMP3:"}, 0, false},
        {"BMP3 4-bit", {"-type", "palette", "-colors", "16", "-compress", "None", "BMP3:"}, 0, false},
        {"BMP3 1-bit", {"-type", "bilevel", "-compress", "None", "BMP3:"}, 0, false},
        {"BMP3 24-bit", {"-type", "truecolor", "BMP3:"}, 0, false},
        {"BMP2 8-bit", {"-type", "palette", "BMP2:"}, 0, false},
        {"BMP2 24-bit", {"-type", "truecolor", "BMP2:"}, 0, false},
        {"BMP 8-bit RLE8", {"-type", "palette", "-compress", "RLE", "BMP:"}, 0, false},
        {"BMP 24-bit", {"-type", "truecolor", "BMP:"}, 0, false},
        {"BMP 32-bit alpha", {"-alpha", "set", "-channel", "A", "-fx", "0.2+0.6*i/w", "+channel", "BMP:"}, 1, true},
        // 5 and 6 bit channels: decoders may round the widening differently.
        {"BMP 16-bit 565", {"-define", "bmp:subtype=RGB565", "BMP:"}, 8, false},
        {"BMP 16-bit 555", {"-define", "bmp:subtype=RGB555", "BMP:"}, 8, false},
    };
    for (const auto &[sourceName, source] : {std::pair{"gradient", gradient}, std::pair{"photo", photo}})
        for (const Writer &writer : writers) {
            QStringList arguments = source;
            arguments += writer.options.mid(0, writer.options.size() - 1);
            arguments << writer.options.last();
            QTest::newRow(
                qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(writer.name), QLatin1String(sourceName))))
                << arguments << writer.tolerance << writer.withAlpha;
        }
}

void TestBmpConformance::imageMagickWriters()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, tolerance);
    QFETCH(bool, withAlpha);
    if (m_convert.isEmpty())
        QSKIP("ImageMagick's convert is not installed");
    const QString path = m_dir.filePath(QStringLiteral("written.bmp"));
    arguments.last() += path;
    QCOMPARE(QProcess::execute(m_convert, arguments), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    const QImage decoded = tk::DecodeBmp(bytes);
    const QImage reference = viaImageMagick(path);
    QVERIFY(!reference.isNull());
    QCOMPARE(FirstDifference(reference, decoded, tolerance, withAlpha), QString());
    QImage viaQt;
    if (viaQt.loadFromData(bytes, "BMP"))
        QCOMPARE(FirstDifference(viaQt, decoded, tolerance, withAlpha), QString());
}

// Info headers of every size a writer may use: the OS/2 1.x core (12), the
// short and whole OS/2 2.x forms (16, 64), the Windows forms with the masks
// inside (52) and the alpha mask too (56), V4 (108) and V5 (124), bottom-up
// and top-down. Each must give back the picture it was made from.
void TestBmpConformance::headersOfEverySize_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<bool>("withAlpha");
    const QImage two = Pattern(2), sixteen = Pattern(16), many = Pattern(60), alpha = Pattern(60, true);
    const QByteArray v4_565 = tk::EncodeBmp(many, {16, BmpPacking::Bitfields565, BmpHeader::V4});
    const QByteArray v4_8888 = tk::EncodeBmp(alpha, {32, BmpPacking::Bitfields8888, BmpHeader::V4});
    QTest::newRow("12 core, 4-bit") << tk::EncodeBmp(sixteen, {4, BmpPacking::Plain, BmpHeader::Core12}) << sixteen
                                    << false;
    QTest::newRow("16 OS/2 2.x short, 1-bit") << WithHeaderSize(tk::EncodeBmp(two, {1}), 16) << two << false;
    QTest::newRow("40 info, 8-bit") << tk::EncodeBmp(many, {8}) << many << false;
    QTest::newRow("40 info, top-down 24-bit")
        << tk::EncodeBmp(many, {24, BmpPacking::Plain, BmpHeader::Info40, true}) << many << false;
    QTest::newRow("40 info, 565 masks after it")
        << tk::EncodeBmp(many, {16, BmpPacking::Bitfields565}) << many << false;
    QTest::newRow("52 masks inside, 565") << WithHeaderSize(v4_565, 52) << many << false;
    QTest::newRow("56 alpha mask inside") << WithHeaderSize(v4_8888, 56) << alpha << true;
    QTest::newRow("64 OS/2 2.x, 8-bit") << WithHeaderSize(tk::EncodeBmp(many, {8}), 64) << many << false;
    QTest::newRow("64 OS/2 2.x, RLE4") << WithHeaderSize(tk::EncodeBmp(sixteen, {4, BmpPacking::Rle}), 64) << sixteen
                                       << false;
    // OS/2 2.x gives code 3 another meaning (Huffman 1D), which no reader here knows.
    QTest::newRow("64 OS/2 2.x, code 3 refused")
        << WithHeaderSize(tk::EncodeBmp(many, {16, BmpPacking::Bitfields565}), 64) << QImage() << false;
    QTest::newRow("108 V4, 565") << v4_565 << many << false;
    QTest::newRow("124 V5, top-down 32-bit alpha")
        << tk::EncodeBmp(alpha, {32, BmpPacking::Bitfields8888, BmpHeader::V5, true}) << alpha << true;
}

void TestBmpConformance::headersOfEverySize()
{
    QFETCH(QByteArray, file);
    QFETCH(QImage, expected);
    QFETCH(bool, withAlpha);
    const bool lossy = QByteArray(QTest::currentDataTag()).contains("565");
    if (expected.isNull()) {
        QCOMPARE(Outcome(file), kInvalid);
        return;
    }
    QCOMPARE(FirstDifference(expected, tk::DecodeBmp(file), lossy ? 8 : 0, withAlpha), QString());
}

// RLE streams on small pictures (grey level = index * 16; rows shown from the
// top). Pairs: a count and an index, or 0 and a code: 0 end of line, 1 end of
// bitmap, 2 a move (right, up), 3.. that many literal indices.
void TestBmpConformance::rleStreams_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("outcome");
    const auto rle8 = [](const char *stream, int size, int width = 4, int height = 2) {
        return RleFile(QByteArray(stream, size), width, height, false);
    };
    const auto rle4 = [](const char *stream, int size, int width = 5, int height = 2) {
        return RleFile(QByteArray(stream, size), width, height, true);
    };
    QTest::newRow("8: rows and end") << rle8("\4\1\0\0\4\2\0\1", 8) << "2222/1111";
    QTest::newRow("8: run past the row end is cut") << rle8("\5\1\0\0\5\2\0\1", 8) << "2222/1111";
    QTest::newRow("8: runs after a cut run are cut") << rle8("\3\1\2\3\0\0\4\2\0\1", 10) << "2222/1113";
    QTest::newRow("8: literal past the row end is cut") << rle8("\0\5\1\2\3\4\5\0\0\0\4\2\0\1", 14) << "2222/1234";
    QTest::newRow("8: move right and up") << rle8("\1\1\0\2\2\1\1\3\0\1", 10) << "0003/1000";
    QTest::newRow("8: early end of line and bitmap") << rle8("\2\5\0\0\0\1", 6) << "0000/5500";
    QTest::newRow("8: end mark missing after the last row") << rle8("\4\1\0\0\4\2\0\0", 8) << "2222/1111";
    QTest::newRow("4: alternating run, odd width") << rle4("\5\x12\0\0\6\x34\0\1", 8) << "34343/12121";
    QTest::newRow("4: run past the row end is cut") << rle4("\7\x12\0\0\0\1", 6) << "00000/12121";
    QTest::newRow("4: odd literal past the row end is cut") << rle4("\0\7\x12\x34\x56\x70\0\1", 8, 3, 1) << "123";
    QTest::newRow("4: move then run") << rle4("\0\2\3\1\2\x5A\0\1", 8) << "0005a/00000";
    // Broken streams stay refused (more in test_bmp_decoder).
    QTest::newRow("8: literal past the last row") << rle8("\0\0\0\0\0\3\1\2\3\0\0\1", 12) << kInvalid;
    QTest::newRow("8: move cut short") << rle8("\0\2\1", 3) << kInvalid;
    QTest::newRow("4: literal cut short") << rle4("\0\6\x12", 3) << kInvalid;
    // A few bytes claiming a huge picture are refused before anything is
    // allocated; a small picture may be left blank.
    QTest::newRow("8: 8192 x 8192 from one end mark") << rle8("\0\1", 2, 8192, 8192) << kInvalid;
    QTest::newRow("8: 8192 x 8192 from a few runs") << rle8("\xFF\1\xFF\1\xFF\1\0\1", 8, 8192, 8192) << kInvalid;
    QTest::newRow("8: small picture left blank") << rle8("\0\1", 2, 3, 2) << "000/000";
}

void TestBmpConformance::rleStreams()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, outcome);
    // Decoders disagree on skipped pixels (ours are index 0) and Qt's runs
    // over the row end, so the indices themselves are the reference here.
    QCOMPARE(Outcome(file), outcome);
}

QTEST_GUILESS_MAIN(TestBmpConformance)
#include "test_bmp_conformance.moc"
