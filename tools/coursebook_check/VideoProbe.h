#pragma once
// Whether the course video can be played: the course book's own media device
// opens the file, and must decode its first picture; its sound, where it has
// one, must decode too, or the student is told it plays without.
#include "toolkit/paths/Path.h"

#include <QString>

namespace check {

struct VideoVerdict {
    bool decodes = false;     // the picture plays
    QString detail;           // "420x315, 12.0 s" or what went wrong
    QString streams;          // "picture: MJPEG; sound: PCM 16-bit, 22050 Hz, mono", from the headers
    bool soundDecodes = true; // false: the picture plays without its sound
};

// Needs a QGuiApplication (any platform, offscreen will do) and the media
// module beside the program or installed. Waits for the device's Open, then
// at most loadTimeoutMs for the first picture.
VideoVerdict ProbeVideo(const tk::Path &file, int loadTimeoutMs = 20000);

} // namespace check
