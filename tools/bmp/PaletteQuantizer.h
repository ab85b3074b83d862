#pragma once
// Reduces a picture to a palette for the indexed bitmap kinds.
#include <QImage>
#include <QList>

namespace tk {

struct IndexedPicture {
    QList<QRgb> palette;    // at most the requested number of colours
    QList<QByteArray> rows; // one palette index per pixel, top row first
};

// Exact palette when the image has at most maxColors colours; otherwise a
// median-cut palette and Floyd-Steinberg error diffusion. Alpha is ignored.
IndexedPicture QuantizePicture(const QImage &image, int maxColors);

} // namespace tk
