#include "toolkit/pictures/GifDecoder.h"

#include "toolkit/base/Exception.h"

#include <QBuffer>
#include <QImageReader>

namespace tk {

GifInfo DecodeGif(const QByteArray &data)
{
    QByteArray bytes = data; // shared, not copied; QBuffer wants a non-const array
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Qt's reader applies its own allocation limit to the claimed frame size.
    QImageReader reader(&buffer, "gif");
    reader.setDecideFormatFromContent(false);

    GifInfo info;
    if (!reader.canRead() || !reader.read(&info.firstFrame) || info.firstFrame.isNull())
        throw EInvalidGraphic(QStringLiteral("GIF image is not valid"));
    info.animated = reader.supportsAnimation() && reader.canRead();
    return info;
}

} // namespace tk
