#include "toolkit/media/qt/VideoSurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVideoFrame>

namespace tk {
namespace {

// Lookup tables for ITU-R BT.601 limited-range YUV (as the decoders of the
// old video formats give it) to RGB, in 8.8 fixed point.
struct YuvTables {
    int luma[256];
    int redFromV[256], greenFromU[256], greenFromV[256], blueFromU[256];
    quint8 clampTable[1024]; // index value + 384
    YuvTables()
    {
        for (int i = 0; i < 256; ++i) {
            luma[i] = 298 * (i - 16) + 128;
            redFromV[i] = 409 * (i - 128);
            greenFromU[i] = -100 * (i - 128);
            greenFromV[i] = -208 * (i - 128);
            blueFromU[i] = 516 * (i - 128);
        }
        for (int i = 0; i < 1024; ++i)
            clampTable[i] = quint8(qBound(0, i - 384, 255));
    }
    quint32 pixel(int y, int r, int g, int b) const
    {
        return 0xff000000u | quint32(clampTable[((y + r) >> 8) + 384]) << 16
            | quint32(clampTable[((y + g) >> 8) + 384]) << 8 | clampTable[((y + b) >> 8) + 384];
    }
};

// Planar (uvStep 1) or semi-planar (uvStep 2) YUV 4:2:0 to RGB32; two
// pixels of a row share one chroma sample.
QImage fromYuv420(const uchar *y, int yStride, const uchar *u, const uchar *v, int uvStride, int uvStep, QSize size)
{
    static const YuvTables tables;
    QImage image(size, QImage::Format_RGB32);
    const int width = size.width();
    for (int row = 0; row < size.height(); ++row) {
        const uchar *yRow = y + row * yStride;
        const uchar *uRow = u + (row / 2) * uvStride;
        const uchar *vRow = v + (row / 2) * uvStride;
        auto *out = reinterpret_cast<quint32 *>(image.scanLine(row));
        for (int col = 0; col < width; col += 2) {
            const int chroma = (col >> 1) * uvStep;
            const int r = tables.redFromV[vRow[chroma]];
            const int g = tables.greenFromU[uRow[chroma]] + tables.greenFromV[vRow[chroma]];
            const int b = tables.blueFromU[uRow[chroma]];
            out[col] = tables.pixel(tables.luma[yRow[col]], r, g, b);
            if (col + 1 < width)
                out[col + 1] = tables.pixel(tables.luma[yRow[col + 1]], r, g, b);
        }
    }
    return image;
}

} // namespace

QImage PictureOf(const QVideoFrame &source)
{
    QVideoFrame frame(source);
    if (!frame.map(QVideoFrame::ReadOnly))
        return {};
    const QSize size = frame.size();
    QImage picture;
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_YUV420P:
        picture = fromYuv420(frame.bits(0), frame.bytesPerLine(0), frame.bits(1), frame.bits(2), frame.bytesPerLine(1),
                             1, size);
        break;
    case QVideoFrameFormat::Format_YV12:
        picture = fromYuv420(frame.bits(0), frame.bytesPerLine(0), frame.bits(2), frame.bits(1), frame.bytesPerLine(1),
                             1, size);
        break;
    case QVideoFrameFormat::Format_NV12:
        picture = fromYuv420(frame.bits(0), frame.bytesPerLine(0), frame.bits(1), frame.bits(1) + 1,
                             frame.bytesPerLine(1), 2, size);
        break;
    default: {
        const QImage::Format format = QVideoFrameFormat::imageFormatFromPixelFormat(frame.pixelFormat());
        if (format != QImage::Format_Invalid)
            picture = QImage(frame.bits(0), size.width(), size.height(), frame.bytesPerLine(0), format)
                          .convertToFormat(QImage::Format_RGB32);
        break;
    }
    }
    frame.unmap();
    // Anything else (rare for the old formats) through Qt's own conversion.
    return picture.isNull() ? source.toImage() : picture;
}

VideoSurface::VideoSurface(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MediaDisplaySurface"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Clicks go to the display widget beneath, as they would on the panel itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VideoSurface::showFrame(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return;
    m_frame = frame;
    m_picture = QImage();
    update();
}

void VideoSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_picture.isNull() && m_frame.isValid())
        m_picture = PictureOf(m_frame);
    if (m_picture.isNull()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // The classic device stretches the video to the display rectangle; the
    // raster painter scales straight into the window's backing store.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_picture);
}

} // namespace tk
