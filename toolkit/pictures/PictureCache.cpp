#include "toolkit/pictures/PictureCache.h"

#include "toolkit/pictures/PictureLimits.h"

namespace tk {

namespace {

qint64 CostOf(const DecodedPicture &picture)
{
    return picture.image.sizeInBytes() + picture.gifData.size();
}

} // namespace

DecodedPicture PictureCache::Load(const Path &file, const QString &shownName)
{
    FileStamp now;
    if (StatRegularFile(file, &now)) {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].path != file)
                continue;
            if (m_entries[i].stamp == now) {
                m_entries.move(i, 0);
                return m_entries.first().picture;
            }
            m_bytes -= m_entries[i].bytes; // an older version of the file
            m_entries.removeAt(i);
            break;
        }
    }
    // Not looked at or not known: read and decode (which throws for a file
    // that is missing, no regular file or no valid picture).
    FileStamp read;
    DecodedPicture picture = LoadPictureFile(file, shownName, &read);
    ++m_decodes;
    store({file, read, picture, CostOf(picture)});
    return picture;
}

void PictureCache::store(Entry entry)
{
    if (entry.bytes > m_byteLimit)
        return;
    m_bytes += entry.bytes;
    m_entries.prepend(std::move(entry));
    while (m_bytes > m_byteLimit) {
        m_bytes -= m_entries.last().bytes;
        m_entries.removeLast();
    }
}

PictureCache &ContentPictures()
{
    // Room for the largest picture the decoders make; pictures on screen
    // share their pixels with the cache and cost nothing more.
    static PictureCache cache(kMaxPictureBytes);
    return cache;
}

} // namespace tk
