// Decoded frames to pictures at the panel's size: each pixel format the
// decoders give, left half red and right half blue, converted and scaled
// with its planes, chroma order and row strides read right.
#include "toolkit/media/engine/FrameScaler.h"

#include <QtTest>

#include <functional>

namespace {

// One pixel's luma and two chroma values, one byte each.
struct Yuv {
    uchar y, u, v;
};
// BT.601 limited range, as the old codecs give it.
constexpr Yuv Red{82, 90, 240};
// Blue has more U than V and red more V than U, which rgbOf uses to tell the two apart.
constexpr Yuv Blue{41, 240, 110};

QRgb rgbOf(const Yuv &c)
{
    // Not a colour conversion: it names which of the two test colours c is. For example, Blue's u
    // 240 is greater than its v 110, which gives pure blue.
    return c.u > c.v ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
}

// Writes the colour of column x (red left, blue right) into every format.
using Filler = std::function<void(QVideoFrame &, int width, int height)>;

Yuv colourAt(int x, int width)
{
    // Integer halving: at width 42, columns 0 to 20 are red and 21 to 41 are blue.
    return x < width / 2 ? Red : Blue;
}

// Writes a full-size luma plane, then two quarter-size chroma planes; uPlane and vPlane let YV12
// swap the chroma planes. Every offset goes through bytesPerLine, so padding at row ends is left
// untouched.
void fillPlanar(QVideoFrame &frame, int width, int height, int uPlane, int vPlane)
{
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            frame.bits(0)[row * frame.bytesPerLine(0) + x] = colourAt(x, width).y;
    for (int row = 0; row < height / 2; ++row)
        for (int x = 0; x < width / 2; ++x) {
            // Each chroma sample covers columns 2x and 2x+1 and takes the colour of the left one.
            // At width 42, sample 10 (column 20) is red and sample 11 (column 22) is blue.
            frame.bits(uPlane)[row * frame.bytesPerLine(uPlane) + x] = colourAt(2 * x, width).u;
            frame.bits(vPlane)[row * frame.bytesPerLine(vPlane) + x] = colourAt(2 * x, width).v;
        }
}

// Writes one luma plane and one plane of interleaved U-then-V pairs, at half resolution in both
// directions.
void fillSemiPlanar(QVideoFrame &frame, int width, int height)
{
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            frame.bits(0)[row * frame.bytesPerLine(0) + x] = colourAt(x, width).y;
    for (int row = 0; row < height / 2; ++row)
        for (int x = 0; x < width / 2; ++x) {
            // U and V sit side by side, so chroma sample x starts at byte 2x of its row.
            uchar *uv = frame.bits(1) + row * frame.bytesPerLine(1) + 2 * x;
            uv[0] = colourAt(2 * x, width).u;
            uv[1] = colourAt(2 * x, width).v;
        }
}

// Packed 4:2:2: `order` gives the bytes of two pixels, e.g. "YUYV".
void fillPacked(QVideoFrame &frame, int width, int height, const char *order)
{
    // Each four-byte group holds two pixels sharing one U and V, coloured by the left pixel. At
    // width 42, pixels 20 and 21 are both red, right by the seam the probes avoid.
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; x += 2) {
            uchar *out = frame.bits(0) + row * frame.bytesPerLine(0) + 2 * x;
            const Yuv c = colourAt(x, width);
            int luma = 0;
            for (int i = 0; i < 4; ++i)
                out[i] = order[i] == 'Y' ? (luma++, c.y) : order[i] == 'U' ? c.u : c.v;
        }
}

// 32-bit RGB: `order` gives the bytes of a pixel, e.g. "BGRX".
void fillRgb(QVideoFrame &frame, int width, int height, const char *order)
{
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const QRgb rgb = rgbOf(colourAt(x, width));
            uchar *out = frame.bits(0) + row * frame.bytesPerLine(0) + 4 * x;
            for (int i = 0; i < 4; ++i)
                out[i] = order[i] == 'R' ? qRed(rgb)
                    : order[i] == 'G'    ? qGreen(rgb)
                    : order[i] == 'B'    ? qBlue(rgb)
                                         : 255;
        }
}

} // namespace

// Lets the pixel format and the fill function travel through QTest data columns.
Q_DECLARE_METATYPE(QVideoFrameFormat::PixelFormat)
Q_DECLARE_METATYPE(Filler)

class TestFrameScaler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formats_data()
    {
        using F = QVideoFrameFormat;
        QTest::addColumn<F::PixelFormat>("format");
        QTest::addColumn<Filler>("fill");
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<QSize>("pictureSize");
        const QSize panel(800, 600);
        const QSize odd(42, 30); // rows padded in memory
        QTest::newRow("I420") << F::Format_YUV420P
                              << Filler([](QVideoFrame &f, int w, int h) { fillPlanar(f, w, h, 1, 2); }) << odd
                              << panel;
        QTest::newRow("YV12") << F::Format_YV12
                              << Filler([](QVideoFrame &f, int w, int h) { fillPlanar(f, w, h, 2, 1); }) << odd
                              << panel;
        QTest::newRow("NV12") << F::Format_NV12 << Filler(fillSemiPlanar) << odd << panel;
        QTest::newRow("YUY2") << F::Format_YUYV
                              << Filler([](QVideoFrame &f, int w, int h) { fillPacked(f, w, h, "YUYV"); }) << odd
                              << panel;
        QTest::newRow("UYVY") << F::Format_UYVY
                              << Filler([](QVideoFrame &f, int w, int h) { fillPacked(f, w, h, "UYVY"); }) << odd
                              << panel;
        QTest::newRow("BGRX") << F::Format_BGRX8888
                              << Filler([](QVideoFrame &f, int w, int h) { fillRgb(f, w, h, "BGRX"); }) << odd << panel;
        QTest::newRow("XRGB") << F::Format_XRGB8888
                              << Filler([](QVideoFrame &f, int w, int h) { fillRgb(f, w, h, "XRGB"); }) << odd << panel;
        // Both sizes are equal, so the conversion is checked with no scaling.
        QTest::newRow("I420 at its own size")
            << F::Format_YUV420P << Filler([](QVideoFrame &f, int w, int h) { fillPlanar(f, w, h, 1, 2); }) << odd
            << odd;
        // Halves both sides; 316 rows keep the 4:2:0 chroma at a whole 158 rows.
        QTest::newRow("I420 made smaller")
            << F::Format_YUV420P << Filler([](QVideoFrame &f, int w, int h) { fillPlanar(f, w, h, 1, 2); })
            << QSize(420, 316) << QSize(210, 158);
    }
    void formats()
    {
        QFETCH(QVideoFrameFormat::PixelFormat, format);
        QFETCH(Filler, fill);
        QFETCH(QSize, frameSize);
        QFETCH(QSize, pictureSize);
        QVideoFrame frame(QVideoFrameFormat(frameSize, format));
        // The frame is written through a mapping and unmapped before the scaler reads it.
        QVERIFY(frame.map(QVideoFrame::WriteOnly));
        fill(frame, frameSize.width(), frameSize.height());
        frame.unmap();

        tk::FrameScaler scaler;
        // Twice: the second picture is written over the first.
        for (int round = 0; round < 2; ++round) {
            // The same scaler converts twice, so the second round checks that a picture already
            // held is overwritten correctly.
            scaler.convert(frame, pictureSize);
            const QImage &picture = scaler.picture();
            QCOMPARE(picture.size(), pictureSize);
            QCOMPARE(picture.format(), QImage::Format_RGB32);
            const int w = pictureSize.width();
            const int h = pictureSize.height();
            // Away from the seam, where scaling blends the two halves.
            const QPoint probes[] = {
                {1, 1},        {w / 4, h / 2}, {w / 2 - w / 10, h - 2}, {w / 2 + w / 10, 1}, {3 * w / 4, h / 2},
                {w - 2, h - 2}};
            // For an 800 × 600 picture the probes are (1,1), (200,300), (320,598), (480,1),
            // (600,300) and (798,598). At 42 × 30, w/10 is 4, giving x = 17 and 25 on either side
            // of the seam at 21.
            for (const QPoint &at : probes) {
                const QRgb want = at.x() < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
                const QRgb got = picture.pixel(at);
                // Each channel may be off by up to 8, allowing for rounding in the colour
                // conversion.
                const bool close = qAbs(qRed(got) - qRed(want)) <= 8 && qAbs(qGreen(got) - qGreen(want)) <= 8
                    && qAbs(qBlue(got) - qBlue(want)) <= 8;
                QVERIFY2(close,
                         qPrintable(QStringLiteral("at %1,%2: %3, want %4")
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(got, 8, 16)
                                        .arg(want, 8, 16)));
            }
        }
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFrameScaler)
#include "test_frame_scaler.moc"
