// The GIF89a encoder: what it writes decodes back to the same pictures in
// Qt's own reader, including long data that fills the LZW table.
#include "tools/generate_assets/GifWriter.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QtTest>
#include <stdexcept>

namespace {

// Reads every frame from the in-memory bytes and stops at the first one that fails, so a broken
// stream yields fewer frames and the frame count comparison catches it.
QList<QImage> decode(const QByteArray &gifData, QImageReader *details = nullptr)
{
    QBuffer buffer;
    buffer.setData(gifData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QList<QImage> frames;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QImage frame = reader.read();
        if (frame.isNull())
            break;
        // Converting to ARGB32 makes pixel() values directly comparable with the ARGB32 source
        // images.
        frames.append(frame.convertToFormat(QImage::Format_ARGB32));
    }
    if (details)
        details->setFileName(QString());
    return frames;
}

// Noise in `colours` distinct colours, with a transparent hole.
QImage noise(QSize size, int colours, quint32 seed)
{
    // Seeding makes the noise repeatable, so a failing row fails the same way each run.
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int c = int(random.bounded(colours));
            // Since 37 is odd, red alone is distinct for each c below 256; for example c=1 gives
            // (37,91,13) and c=7 gives (3,125,91).
            image.setPixel(x, y, qRgb((c * 37) % 256, (c * 91) % 256, (c * 13) % 256));
        }
    // The transparent hole is clipped to the image, so a 1x1 image becomes a single transparent
    // pixel.
    for (int y = 0; y < std::min(5, size.height()); ++y)
        for (int x = 0; x < std::min(5, size.width()); ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

// Every pixel a colour of its own, so each pixel becomes one LZW code.
QImage ramp(int width)
{
    QImage image(width, 1, QImage::Format_ARGB32);
    for (int x = 0; x < width; ++x)
        image.setPixel(x, 0, qRgb(x, 255 - x, (x * 7) % 256));
    return image;
}

} // namespace

class TestGifWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exactColoursRoundTrip_data();
    void exactColoursRoundTrip();
    void manyColoursAreReducedToNearOnes();
    void differentFrameSizesAreRefused();
};

void TestGifWriter::exactColoursRoundTrip_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("ramp");
    // The hole covers the only pixel, so this row checks a fully transparent frame.
    QTest::newRow("one pixel") << QSize(1, 1) << 1 << 1 << false;
    QTest::newRow("two colours, code width stays small") << QSize(37, 11) << 2 << 2 << false;
    // Random noise adds a table entry per pixel or two: crosses every code
    // width and restarts the full 4096-entry table several times.
    QTest::newRow("noise fills the table") << QSize(300, 200) << 255 << 3 << false;
    // The whole palette in use, one code per pixel.
    QTest::newRow("255 distinct colours") << QSize(255, 1) << 255 << 1 << true;
}

void TestGifWriter::exactColoursRoundTrip()
{
    QFETCH(QSize, size);
    QFETCH(int, colours);
    QFETCH(int, frames);
    QFETCH(bool, ramp);
    QList<QImage> source;
    for (int i = 0; i < frames; ++i)
        source.append(ramp ? ::ramp(size.width()) : noise(size, colours, 17 + i));
    const QList<QImage> decoded = decode(gif::encodeAnimation(source, 20));
    QCOMPARE(decoded.size(), frames);
    for (int i = 0; i < frames; ++i) {
        QCOMPARE(decoded[i].size(), size);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb want = source[i].pixel(x, y);
                const QRgb got = decoded[i].pixel(x, y);
                // A fully transparent source pixel is checked for alpha only, because its colour
                // is not compared.
                if (qAlpha(want) == 0) {
                    QCOMPARE(qAlpha(got), 0);
                } else if (want != got) {
                    // Reports the first mismatching pixel as 8-digit hex ARGB and ends the test
                    // there.
                    QFAIL(qPrintable(QStringLiteral("frame %1 pixel %2,%3: %4 instead of %5")
                                         .arg(i)
                                         .arg(x)
                                         .arg(y)
                                         .arg(got, 8, 16)
                                         .arg(want, 8, 16)));
                }
            }
    }
}

void TestGifWriter::manyColoursAreReducedToNearOnes()
{
    // A smooth two-way gradient holds far more than 255 colours.
    QImage gradient(256, 64, QImage::Format_ARGB32);
    // Red runs 0..255, green 0..252 in steps of 4 and blue mirrors red, giving 256*64 = 16384
    // distinct colours to reduce.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            gradient.setPixel(x, y, qRgb(x, y * 4, 255 - x));
    // The palette is checked directly, apart from the encoder, to stay within 255 entries.
    QVERIFY(gif::buildPalette({gradient}).size() <= 255);
    const QList<QImage> decoded = decode(gif::encodeAnimation({gradient}, 20));
    QCOMPARE(decoded.size(), 1);
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            const QRgb a = gradient.pixel(x, y), b = decoded[0].pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    // The worst single-channel error over all pixels must stay within 24 levels; the message shows
    // the actual value.
    QVERIFY2(worst <= 24, qPrintable(QString::number(worst)));
}

void TestGifWriter::differentFrameSizesAreRefused()
{
    // Frames of 4x4 and 5x4 differ in width only, and an empty frame list must throw the same
    // exception type.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             gif::encodeAnimation({noise(QSize(4, 4), 2, 1), noise(QSize(5, 4), 2, 1)}, 20));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, gif::encodeAnimation({}, 20));
}

QTEST_GUILESS_MAIN(TestGifWriter)
#include "test_gif_writer.moc"
