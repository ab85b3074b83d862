/*
 * Builds an AVI file in memory from frames that are already encoded, then writes it to disk.
 * RiffWriter appends little-endian values to a byte array and keeps a stack of open chunks. Each
 * chunk's size field is patched when the chunk closes, so chunks must be closed in the reverse
 * order of opening. writeAvi opens the RIFF form and writes a header list for one video stream. It
 * then writes a movi list with one '00dc' chunk per frame, and an idx1 index whose entries point
 * back into movi.
 */
#include "AviFixture.h"

#include <QDataStream>
#include <QFile>

namespace {

constexpr quint32 AviHasIndex = 0x10;
constexpr quint32 IndexKeyFrame = 0x10;

class RiffWriter {
public:
    RiffWriter() : m_stream(&m_data, QIODevice::WriteOnly) { m_stream.setByteOrder(QDataStream::LittleEndian); }

    void fourCC(const char *code) { m_stream.writeRawData(code, 4); }
    void u32(quint32 value) { m_stream << value; }
    void u16(quint16 value) { m_stream << value; }
    void bytes(const QByteArray &data) { m_stream.writeRawData(data.constData(), int(data.size())); }

    // Opens a chunk (or a LIST/RIFF with its type); close() fills in its size.
    void open(const char *id, const char *listType = nullptr)
    {
        fourCC(id);
        // Remembers where the size placeholder sits, so close() can patch it once the chunk's
        // contents are known.
        m_openSizes.append(m_data.size());
        u32(0);
        if (listType)
            fourCC(listType);
    }
    void close()
    {
        const qsizetype at = m_openSizes.takeLast();
        // The size counts the bytes after the 4-byte size field. The avih chunk's fourteen 4-byte
        // values give 56. For a LIST or RIFF, the size includes the list type.
        const quint32 size = quint32(m_data.size() - at - 4);
        for (int i = 0; i < 4; ++i)
            m_data[at + i] = char((size >> (8 * i)) & 0xff);
        // RIFF keeps chunks at even offsets, so an odd size gets one pad byte. The pad byte is not
        // counted in this chunk's size, but it is counted in its parent's size, since the parent
        // closes later.
        if (size % 2)
            m_stream.writeRawData("\0", 1);
    }
    qsizetype size() const { return m_data.size(); }
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
    QDataStream m_stream;
    QList<qsizetype> m_openSizes;
};

} // namespace

bool writeAvi(const QString &path, const AviVideoFormat &format, const QList<QByteArray> &frames)
{
    quint32 largestFrame = 0;
    for (const QByteArray &frame : frames)
        largestFrame = qMax(largestFrame, quint32(frame.size()));
    const quint32 frameCount = quint32(frames.size());

    RiffWriter avi;
    avi.open("RIFF", "AVI ");
    avi.open("LIST", "hdrl");
    avi.open("avih");
    // Microseconds per frame: 15 frames per second gives 1000000 / 15 = 66666.
    avi.u32(1000000 / format.framesPerSecond);
    // Bytes per second, estimated from the largest frame times the frame rate.
    avi.u32(largestFrame * format.framesPerSecond);
    avi.u32(0);
    avi.u32(AviHasIndex);
    avi.u32(frameCount);
    avi.u32(0);
    avi.u32(1); // streams
    avi.u32(largestFrame);
    avi.u32(format.width);
    avi.u32(format.height);
    for (int i = 0; i < 4; ++i)
        avi.u32(0);
    avi.close();
    avi.open("LIST", "strl");
    avi.open("strh");
    avi.fourCC("vids");
    // The codec fourCC from the format. The same bytes are written as the compression field in
    // strf.
    avi.bytes(format.fourCC.left(4));
    avi.u32(0); // flags
    avi.u16(0); // priority
    avi.u16(0); // language
    avi.u32(0); // initial frames
    avi.u32(1); // scale
    avi.u32(format.framesPerSecond);
    avi.u32(0); // start
    avi.u32(frameCount);
    avi.u32(largestFrame);
    avi.u32(0xffffffff); // quality: default
    avi.u32(0);          // sample size: varies
    avi.u16(0);
    avi.u16(0);
    avi.u16(format.width);
    avi.u16(format.height);
    avi.close();
    avi.open("strf"); // BITMAPINFOHEADER
    avi.u32(40);
    avi.u32(format.width);
    avi.u32(format.height);
    avi.u16(1);
    avi.u16(format.bitsPerPixel);
    avi.bytes(format.fourCC.left(4));
    // Image size for the stated depth: 160x120 at 24 bits gives 160 * 120 * 24 / 8 = 57600 bytes.
    avi.u32(format.width * format.height * format.bitsPerPixel / 8);
    for (int i = 0; i < 4; ++i)
        avi.u32(0);
    avi.close();
    avi.close(); // strl
    avi.close(); // hdrl

    QList<quint32> offsets;
    avi.open("LIST", "movi");
    // After open("LIST", "movi"), the writer stands just past the 'movi' code, so subtracting 4
    // points at that code. The first frame chunk therefore gets offset 4.
    const qsizetype moviType = avi.size() - 4; // index offsets count from the 'movi' code
    for (const QByteArray &frame : frames) {
        offsets.append(quint32(avi.size() - moviType));
        avi.open("00dc");
        avi.bytes(frame);
        avi.close();
    }
    avi.close();
    avi.open("idx1");
    for (int i = 0; i < frames.size(); ++i) {
        avi.fourCC("00dc");
        // Every frame is indexed as a key frame, so the frames given must each be decodable on
        // their own (the player tests use gop-size=1 for this).
        avi.u32(IndexKeyFrame);
        avi.u32(offsets[i]);
        avi.u32(quint32(frames[i].size()));
    }
    avi.close();
    avi.close(); // RIFF

    QFile file(path);
    // False when the file cannot be opened or when fewer bytes are written than were built.
    return file.open(QIODevice::WriteOnly) && file.write(avi.data()) == avi.size();
}
