#pragma once
// The window the media device draws its video into: a child of the display
// widget, covering the display rectangle, showing the latest decoded picture
// stretched to its size. It keeps the last picture when playing stops, so a
// video that has ended (or was stopped) still shows it.
//
// Each picture is converted and scaled to the surface's size on the CPU, when
// it is painted, and copied into the window as it is: Qt's conversion of
// video frames goes through its GPU layer, which without a GPU is a software
// OpenGL that costs several times the decoding itself.
#include "toolkit/media/engine/FrameScaler.h"

#include <QVideoFrame>
#include <QWidget>

namespace tk {

class VideoSurface : public QWidget {
    Q_OBJECT
public:
    explicit VideoSurface(QWidget *parent = nullptr);

    // An invalid frame (sent by the backend when it stops) is ignored.
    void showFrame(const QVideoFrame &frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QVideoFrame m_frame;  // the latest frame, converted when painted
    bool m_stale = false; // the scaler's picture is not yet of m_frame at this size
    FrameScaler m_scaler;
};

} // namespace tk
