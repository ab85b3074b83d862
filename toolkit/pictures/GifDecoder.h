#pragma once
#include <QByteArray>
#include <QImage>

namespace tk {

struct GifInfo {
    QImage firstFrame;
    bool animated = false;
};

// Reads the first frame of a GIF held in memory and whether it has more
// frames. Invalid data throws EInvalidGraphic("GIF image is not valid").
GifInfo DecodeGif(const QByteArray &data);

} // namespace tk
