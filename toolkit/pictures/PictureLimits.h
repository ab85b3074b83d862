#pragma once
// Bounds every decoder checks before it allocates anything, so that a file
// claiming an absurd size is refused instead of exhausting memory.
#include <QtGlobal>

namespace tk {

constexpr qint64 kMaxPictureSide = 20000;                      // pixels per side
constexpr qint64 kMaxPictureBytes = qint64(256) * 1024 * 1024; // decoded pixel memory
constexpr qint64 kMaxPictureFileBytes = qint64(512) * 1024 * 1024;

// True when a picture of this size (bytes per decoded pixel given) may be allocated.
inline bool PictureSizeAcceptable(qint64 width, qint64 height, qint64 bytesPerPixel)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide
        && width * height * bytesPerPixel <= kMaxPictureBytes;
}

} // namespace tk
