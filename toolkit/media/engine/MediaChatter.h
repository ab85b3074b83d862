#pragma once
// Qt Multimedia and its backend talk on the message log about things the
// student cannot act on (no sound server, no decoder for a stream); the media
// device reports what matters through its own errors. These keep that chatter
// off standard error.
#include <QtGlobal>

namespace tk {

// Turns off Qt Multimedia's logging categories for the rest of the process
// (filters installed before keep working for every other category), and
// sends the GLib log, where GStreamer writes, to the category
// "coursebook.media.engine", off by default.
void SilenceMediaCategories();

// While alive, drops the uncategorised messages that Qt Multimedia writes
// when a device is first set up; every other message goes on as before.
class MediaChatterGuard {
public:
    MediaChatterGuard();
    ~MediaChatterGuard();
    MediaChatterGuard(const MediaChatterGuard &) = delete;
    MediaChatterGuard &operator=(const MediaChatterGuard &) = delete;

private:
    QtMessageHandler m_previous;
};

} // namespace tk
