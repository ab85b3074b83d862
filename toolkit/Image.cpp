#include "toolkit/Image.h"
#include "toolkit/pictures/PictureCache.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace tk {

// An empty picture control draws nothing (no background is filled): what
// lies beneath shows through.
TImage::TImage(QWidget *parent) : TControlEvents<QWidget>(parent)
{
}

void TImage::LoadFromFile(const Path &folder, const QString &literal)
{
    // Decoding finishes before anything is replaced, so a failure keeps the
    // previous picture. The file is looked at every time; a version decoded
    // before comes from the cache.
    const DecodedPicture picture = ContentPictures().Load(folder.Mapped(literal), folder.Text() + literal);
    if (picture.animated)
        setAnimated(picture.gifData);
    else
        setStill(picture.image);
}

void TImage::LoadFromResource(const QString &resource)
{
    if (resource.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) {
        QFile file(resource);
        if (file.open(QIODevice::ReadOnly))
            setAnimated(file.readAll());
        return;
    }
    // Only the header is read now: enough for the size.
    const QSize size = QImageReader(resource).size();
    if (!size.isValid())
        return;
    m_movie.reset();
    m_movieData.reset();
    m_image = QImage();
    m_pendingResource = resource;
    fitToPicture(size);
    update();
}

void TImage::Clear()
{
    if (!HasPicture())
        return;
    m_movie.reset();
    m_movieData.reset();
    m_image = QImage();
    m_pendingResource.clear();
    update();
}

QImage TImage::Picture() const
{
    if (!m_pendingResource.isEmpty()) {
        m_image = QImage(m_pendingResource);
        m_pendingResource.clear();
    }
    return m_movie ? m_movie->currentImage() : m_image;
}

void TImage::setStill(const QImage &image)
{
    // The same pixels again (a hover picture at the next move): nothing to redraw.
    if (!m_movie && m_pendingResource.isEmpty() && !m_image.isNull() && image.cacheKey() == m_image.cacheKey())
        return;
    m_pendingResource.clear();
    m_movie.reset();
    m_movieData.reset();
    m_image = image;
    fitToPicture(image.size());
    update();
}

void TImage::setAnimated(const QByteArray &gifData)
{
    m_pendingResource.clear();
    m_image = QImage();
    m_movie.reset();
    m_movieData = std::make_unique<QBuffer>();
    m_movieData->setData(gifData);
    m_movieData->open(QIODevice::ReadOnly);
    m_movie = std::make_unique<QMovie>(m_movieData.get(), QByteArray("gif"));
    m_movie->setCacheMode(QMovie::CacheAll);
    connect(m_movie.get(), &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    m_movie->start();
    fitToPicture(m_movie->frameRect().size());
    update();
}

void TImage::fitToPicture(const QSize &size)
{
    if (m_autoSize && size.isValid())
        resize(size);
}

void TImage::paintEvent(QPaintEvent *)
{
    const QImage picture = Picture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture);
        return;
    }
    QPoint origin(0, 0);
    if (m_center)
        origin = QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2);
    painter.drawImage(origin, picture);
}

} // namespace tk
