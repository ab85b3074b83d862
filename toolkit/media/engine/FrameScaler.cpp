/*
 * Converts a mapped video frame into m_picture with one GStreamer video converter call, doing
 * colour conversion and scaling together; convert falls back to QVideoFrame::toImage when that
 * fails. The converter is cached with the Layout it was built for and rebuilt only when the
 * format, a size or a stride changes, so a steady stream reuses both converter and picture.
 */
#include "toolkit/media/engine/FrameScaler.h"

#include <gst/video/video.h>

#include <array>

namespace tk {
namespace {

// Maps Qt's pixel formats to the GStreamer ones with the same memory layout; anything else gives
// UNKNOWN, which sends the frame to Qt's conversion.
GstVideoFormat gstFormatOf(QVideoFrameFormat::PixelFormat format)
{
    switch (format) {
    case QVideoFrameFormat::Format_YUV420P:
        return GST_VIDEO_FORMAT_I420;
    case QVideoFrameFormat::Format_YV12:
        return GST_VIDEO_FORMAT_YV12;
    case QVideoFrameFormat::Format_NV12:
        return GST_VIDEO_FORMAT_NV12;
    case QVideoFrameFormat::Format_NV21:
        return GST_VIDEO_FORMAT_NV21;
    case QVideoFrameFormat::Format_YUV422P:
        return GST_VIDEO_FORMAT_Y42B;
    case QVideoFrameFormat::Format_YUYV:
        return GST_VIDEO_FORMAT_YUY2;
    case QVideoFrameFormat::Format_UYVY:
        return GST_VIDEO_FORMAT_UYVY;
    case QVideoFrameFormat::Format_AYUV:
        return GST_VIDEO_FORMAT_AYUV;
    case QVideoFrameFormat::Format_Y8:
        return GST_VIDEO_FORMAT_GRAY8;
    case QVideoFrameFormat::Format_XRGB8888:
        return GST_VIDEO_FORMAT_xRGB;
    case QVideoFrameFormat::Format_XBGR8888:
        return GST_VIDEO_FORMAT_xBGR;
    case QVideoFrameFormat::Format_RGBX8888:
        return GST_VIDEO_FORMAT_RGBx;
    case QVideoFrameFormat::Format_BGRX8888:
        return GST_VIDEO_FORMAT_BGRx;
    case QVideoFrameFormat::Format_ARGB8888:
        return GST_VIDEO_FORMAT_ARGB;
    case QVideoFrameFormat::Format_ABGR8888:
        return GST_VIDEO_FORMAT_ABGR;
    case QVideoFrameFormat::Format_RGBA8888:
        return GST_VIDEO_FORMAT_RGBA;
    case QVideoFrameFormat::Format_BGRA8888:
        return GST_VIDEO_FORMAT_BGRA;
    default:
        return GST_VIDEO_FORMAT_UNKNOWN;
    }
}

// QImage::Format_RGB32 is 0xffRRGGBB in native order: B, G, R, x in memory
// on the little-endian machines this runs on.
constexpr GstVideoFormat PictureFormat =
    G_BYTE_ORDER == G_LITTLE_ENDIAN ? GST_VIDEO_FORMAT_BGRx : GST_VIDEO_FORMAT_xRGB;

// What a converter was made for: the frame's layout and the picture's size.
struct Layout {
    GstVideoFormat format = GST_VIDEO_FORMAT_UNKNOWN;
    QSize from, to;
    // Bytes per row of each frame plane as the mapped frame reports them, so the converter reads
    // the decoder's rows and not strides computed by GStreamer.
    std::array<int, 4> strides{};
    int pictureStride = 0;
    bool operator==(const Layout &other) const
    {
        return format == other.format && from == other.from && to == other.to && strides == other.strides
            && pictureStride == other.pictureStride;
    }
};

} // namespace

struct FrameScaler::Converter {
    Layout layout;
    GstVideoInfo in, out;
    GstVideoConverter *converter = nullptr;

    explicit Converter(const Layout &wanted) : layout(wanted)
    {
        gst_video_info_set_format(&in, wanted.format, wanted.from.width(), wanted.from.height());
        for (guint plane = 0; plane < GST_VIDEO_INFO_N_PLANES(&in); ++plane)
            GST_VIDEO_INFO_PLANE_STRIDE(&in, plane) = wanted.strides[plane];
        gst_video_info_set_format(&out, PictureFormat, wanted.to.width(), wanted.to.height());
        // The output is the single packed plane of m_picture, with its row length taken from the
        // QImage.
        GST_VIDEO_INFO_PLANE_STRIDE(&out, 0) = wanted.pictureStride;
        // Bilinear, as GStreamer's videoscale does by default; one thread:
        // a pool's wake-ups cost more than a picture of this size.
        GstStructure *config = gst_structure_new(
            "GstVideoConverter", GST_VIDEO_CONVERTER_OPT_RESAMPLER_METHOD, GST_TYPE_VIDEO_RESAMPLER_METHOD,
            GST_VIDEO_RESAMPLER_METHOD_LINEAR, GST_VIDEO_CONVERTER_OPT_DITHER_METHOD, GST_TYPE_VIDEO_DITHER_METHOD,
            GST_VIDEO_DITHER_NONE, GST_VIDEO_CONVERTER_OPT_THREADS, G_TYPE_UINT, 1u, nullptr);
        // May be null for a layout the converter cannot handle; convertMapped then reports the
        // frame unreadable.
        converter = gst_video_converter_new(&in, &out, config);
    }
    ~Converter()
    {
        if (converter)
            gst_video_converter_free(converter);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
};

FrameScaler::FrameScaler()
{
    // Qt's backend has set GStreamer up before any frame comes; a scaler used
    // on its own does it here.
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
}

FrameScaler::~FrameScaler() = default;

// When GStreamer cannot do it, m_picture is Qt's conversion at the frame's own size, left for the
// painter to scale.
void FrameScaler::convert(const QVideoFrame &frame, QSize size)
{
    if (!convertMapped(frame, size))
        m_picture = frame.toImage().convertToFormat(QImage::Format_RGB32);
}

bool FrameScaler::convertMapped(const QVideoFrame &source, QSize size)
{
    const GstVideoFormat format = gstFormatOf(source.pixelFormat());
    QVideoFrame frame(source);
    // The copy is needed because mapping needs a non-const frame; an unknown format, an empty size
    // or a failed map ends in the fallback.
    if (format == GST_VIDEO_FORMAT_UNKNOWN || size.isEmpty() || !frame.map(QVideoFrame::ReadOnly))
        return false;
    // The picture buffer is reused across frames and reallocated only when the size changes or the
    // fallback left another format.
    if (m_picture.size() != size || m_picture.format() != QImage::Format_RGB32)
        m_picture = QImage(size, QImage::Format_RGB32);

    // For example, a 420x315 I420 frame drawn at 640x480 gives {I420, 420x315, 640x480, three
    // plane strides, 2560}, that is 640 pixels of four bytes per picture row.
    Layout wanted{format, frame.size(), size, {}, int(m_picture.bytesPerLine())};
    for (int plane = 0; plane < frame.planeCount() && plane < 4; ++plane)
        wanted.strides[plane] = frame.bytesPerLine(plane);
    if (!m_converter || !(m_converter->layout == wanted))
        m_converter = std::make_unique<Converter>(wanted);

    // The frame's plane count must match what GStreamer expects for the format, or the converter
    // would get too few data pointers.
    const bool readable =
        m_converter->converter && frame.planeCount() == int(GST_VIDEO_INFO_N_PLANES(&m_converter->in));
    if (readable) {
        // The frames are described by hand around Qt's mapped memory, so no pixels are copied
        // before conversion.
        GstVideoFrame in{};
        in.info = m_converter->in;
        for (int plane = 0; plane < frame.planeCount(); ++plane)
            in.data[plane] = frame.bits(plane);
        GstVideoFrame out{};
        out.info = m_converter->out;
        out.data[0] = m_picture.bits();
        gst_video_converter_frame(m_converter->converter, &in, &out);
    }
    frame.unmap();
    return readable;
}

} // namespace tk
