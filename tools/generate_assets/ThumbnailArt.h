#pragma once
// The title screen's video thumbnail: a strip of film running past a small
// seaside scene in which the sun moves and a plane flies across.
#include <QImage>
#include <QList>

namespace art {

constexpr int kThumbnailFrames = 8;

// kThumbnailFrames pictures of 80 x 73 with transparent sprocket holes and corners.
QList<QImage> videoThumbnailFrames();

} // namespace art
