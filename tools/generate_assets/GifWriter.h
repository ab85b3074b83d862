#pragma once
// A small GIF89a encoder for the animated video thumbnail (Qt reads GIF but
// cannot write it). All frames share one global palette of at most 255
// colours; index 255 is the transparent colour. Pixels with alpha below 128
// become transparent.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

namespace gif {

// Reduces the opaque colours of all frames to at most maxColours entries
// (median cut weighted by pixel count). Exact when there are few enough.
QList<QRgb> buildPalette(const QList<QImage> &frames, int maxColours = 255);

// Encodes a stream of palette indices (each 0..255) as GIF LZW data with a
// minimum code size of 8, without the sub-block framing.
QByteArray lzwEncode(const QByteArray &indices);

// Encodes an animation that loops for ever, each frame shown delayCs
// centiseconds. All frames must have the size of the first. Throws
// std::invalid_argument for an empty list or frames of different sizes.
QByteArray encodeAnimation(const QList<QImage> &frames, int delayCs);

} // namespace gif
