#pragma once
// The window the media device draws its video into: a child of the display
// widget, covering the display rectangle, showing the latest decoded frame
// stretched to its size. It keeps the last frame when playing stops, so a
// video that has ended (or was stopped) still shows its picture.
#include <QVideoFrame>
#include <QWidget>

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
    QVideoFrame m_frame;
};

} // namespace tk
