#pragma once
// Content pictures decoded once per version of their file. A picture control
// loads its file at every mouse move; the file is still looked at each time
// (a replaced or rewritten file shows at the next move), but a version that
// was decoded before is not read or decoded again. The least recently used
// pictures go once the cache holds more than its byte limit.
#include "toolkit/pictures/PictureFile.h"

#include <QList>

namespace tk {

class PictureCache {
public:
    explicit PictureCache(qint64 byteLimit) : m_byteLimit(byteLimit) { }

    // As LoadPictureFile, with the same errors.
    DecodedPicture Load(const Path &file, const QString &shownName);

    qint64 Bytes() const { return m_bytes; }
    int Count() const { return int(m_entries.size()); }
    // How many loads decoded their file (the others came from the cache).
    int Decodes() const { return m_decodes; }

private:
    struct Entry {
        Path path;
        FileStamp stamp;
        DecodedPicture picture;
        qint64 bytes = 0;
    };
    void store(Entry entry);

    QList<Entry> m_entries; // most recently used first
    qint64 m_byteLimit;
    qint64 m_bytes = 0;
    int m_decodes = 0;
};

// The cache the picture controls share.
PictureCache &ContentPictures();

} // namespace tk
