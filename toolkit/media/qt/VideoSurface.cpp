#include "toolkit/media/qt/VideoSurface.h"

#include <QPainter>

namespace tk {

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
    update();
}

void VideoSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_frame.isValid()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The classic device stretches the video to the display rectangle.
    QVideoFrame::PaintOptions options;
    options.aspectRatioMode = Qt::IgnoreAspectRatio;
    options.backgroundColor = Qt::black;
    m_frame.paint(&painter, rect(), options);
}

} // namespace tk
