#pragma once
// Whether the course video can be played: the same media service the course
// book plays it with (Qt Multimedia over GStreamer) opens the file and must
// decode its first picture.
#include <QString>

namespace check {

struct VideoVerdict {
    bool decodes = false;
    QString detail; // "420x315, 12.0 s" or what went wrong
};

// Needs a QGuiApplication (any platform, offscreen will do). Waits at most
// loadTimeoutMs for the file to load and as long again for its first picture.
VideoVerdict ProbeVideo(const QString &localPath, int loadTimeoutMs = 20000);

} // namespace check
