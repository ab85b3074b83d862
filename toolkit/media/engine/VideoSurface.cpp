#include "toolkit/media/engine/VideoSurface.h"

#include <QPaintEvent>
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
    m_stale = true;
    update();
}

void VideoSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_stale && m_frame.isValid()) {
        // The classic device stretches the video to the display rectangle.
        m_scaler.convert(m_frame, size());
        m_stale = false;
    }
    const QImage &picture = m_scaler.picture();
    if (picture.isNull()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // At the surface's size this is a plain copy into the backing store.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture);
}

void VideoSurface::resizeEvent(QResizeEvent * /*event*/)
{
    m_stale = true;
}

} // namespace tk
