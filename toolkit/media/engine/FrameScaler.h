#pragma once
// Turns decoded video frames into pictures of a given size in the window's
// own pixel format, with GStreamer's video converter: colour conversion and
// bilinear scaling in one pass over the frame, in the same vectorised code
// GStreamer's own video sinks use. Formats the converter does not know go
// through Qt's conversion and are scaled when painted.
#include <QImage>
#include <QSize>
#include <QVideoFrame>

#include <memory>

namespace tk {

class FrameScaler {
public:
    FrameScaler();
    ~FrameScaler();
    FrameScaler(const FrameScaler &) = delete;
    FrameScaler &operator=(const FrameScaler &) = delete;

    // Makes the picture of `frame` at `size` (RGB32), or at the frame's own
    // size when the converter cannot read its format; null if the frame
    // cannot be read. The next call writes into the same picture.
    void convert(const QVideoFrame &frame, QSize size);
    const QImage &picture() const { return m_picture; }

private:
    // Converts through GStreamer into m_picture; false when it cannot.
    bool convertMapped(const QVideoFrame &frame, QSize size);

    struct Converter;
    std::unique_ptr<Converter> m_converter;
    QImage m_picture;
};

} // namespace tk
