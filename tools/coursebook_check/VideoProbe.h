#pragma once
// Whether the course video can be played: the course book's own media device
// opens the file, and must decode its first picture.
#include <QString>

namespace check {

struct VideoVerdict {
    bool decodes = false;
    QString detail; // "420x315, 12.0 s" or what went wrong
};

// Needs a QGuiApplication (any platform, offscreen will do) and the media
// module beside the program or installed. Waits for the device's Open, then
// at most loadTimeoutMs for the first picture.
VideoVerdict ProbeVideo(const QString &localPath, int loadTimeoutMs = 20000);

} // namespace check
