#pragma once
// The window the media device draws its video into: a child of the display
// widget, covering the display rectangle, showing the latest decoded picture
// stretched to its size. It keeps the last picture when playing stops, so a
// video that has ended (or was stopped) still shows it.
//
// Pictures are converted to RGB on the CPU and scaled by the raster painter: Qt's conversion of video frames goes through its GPU
// layer, which without a GPU is a software OpenGL that costs several times
// the decoding itself.
#include <QImage>
#include <QWidget>

#include <QVideoFrame>

namespace tk {

class VideoSurface : public QWidget {
    Q_OBJECT
public:
    explicit VideoSurface(QWidget *parent = nullptr);

    // An invalid frame (sent by the backend when it stops) is ignored.
    void showFrame(const QVideoFrame &frame);
    bool hasFrame() const { return m_frame.isValid(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVideoFrame m_frame; // the latest frame, converted when painted
    QImage m_picture;    // that frame's picture at the video's own size
};

// The picture of `frame` as an RGB image at its own size; null if the frame
// cannot be read.
QImage PictureOf(const QVideoFrame &frame);

} // namespace tk
