/*
 * Reads what the stream headers of an AVI say, from a buffer holding the start of the file. Chunks
 * splits bytes into RIFF chunks, ListOf opens the LIST chunks of type hdrl and strl, and each
 * stream's strh and strf chunks give its type and its format. PictureName and SoundName turn those
 * formats into names. Every number is read through Number, which gives 0 past the end of the data
 * instead of reading beyond it.
 */
#include "toolkit/media/AviStreams.h"

#include <QList>

#include <initializer_list>
#include <optional>

namespace tk {
namespace {

// A little-endian number of `bytes` bytes at `at`; 0 where the data is too short.
quint32 Number(const QByteArray &data, qsizetype at, int bytes)
{
    // The test is a subtraction, so a large `at` cannot overflow; an `at` past the end gives a
    // negative remainder and fails too.
    if (at < 0 || data.size() - at < bytes)
        return 0;
    quint32 value = 0;
    // Builds the value from the last byte down: bytes 34 12 with bytes = 2 give 0x12, then 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(data.at(at + i));
    return value;
}

quint16 U16(const QByteArray &data, qsizetype at)
{
    return quint16(Number(data, at, 2));
}

quint32 U32(const QByteArray &data, qsizetype at)
{
    return Number(data, at, 4);
}

// One RIFF chunk inside `data`: its code and the bytes it holds.
struct Chunk {
    QByteArray id;
    QByteArray body;
};

// The chunks laid one after another in `data`, each padded to an even
// length; a chunk that claims more than is there ends the list.
QList<Chunk> Chunks(const QByteArray &data)
{
    QList<Chunk> chunks;
    qsizetype at = 0;
    while (data.size() - at >= 8) {
        // The size follows the four-byte code, and the body starts 8 bytes in.
        const quint32 size = U32(data, at + 4);
        // The comparison is in 64 bits, so a size near 4 GiB cannot wrap. A chunk longer than the
        // rest of the buffer stops the walk, as when the head cuts a file short.
        if (size > quint64(data.size() - at - 8))
            break;
        chunks.append({data.mid(at, 4), data.mid(at + 8, qsizetype(size))});
        // Skips the pad byte after an odd body: a 5-byte chunk at 0 puts the next chunk at 14.
        at += 8 + qsizetype(size) + (size & 1);
    }
    return chunks;
}

// The body of a LIST of the given type, without its type code.
std::optional<QByteArray> ListOf(const Chunk &chunk, const char *type)
{
    // The body's first four bytes are the list type, so a body shorter than that is no list.
    if (chunk.id != "LIST" || chunk.body.size() < 4 || !chunk.body.startsWith(type))
        return std::nullopt;
    return chunk.body.mid(4);
}

bool OneOf(const QByteArray &fourCC, std::initializer_list<const char *> codes)
{
    for (const char *code : codes)
        if (fourCC == code)
            return true;
    return false;
}

QString PictureName(const QByteArray &format)
{
    // Offset 16 is read twice. As a number it serves the uncompressed test and the hex fallback;
    // as four characters it is matched without regard to case, through toUpper. The caller
    // guarantees at least 20 bytes.
    const quint32 compression = U32(format, 16);
    const int bits = U16(format, 14);
    const QByteArray fourCC = format.mid(16, 4).toUpper();
    if (compression == 0 || OneOf(fourCC, {"DIB ", "RGB ", "RAW "}))
        return QStringLiteral("uncompressed, %1-bit").arg(bits);
    if (OneOf(fourCC, {"H264", "X264", "AVC1", "DAVC", "VSSH"}))
        return QStringLiteral("H.264");
    if (OneOf(fourCC, {"XVID", "DIVX", "DX50", "FMP4", "MP4V", "3IV2", "M4S2", "MP4S"}))
        return QStringLiteral("MPEG-4 part 2");
    if (OneOf(fourCC, {"MPG4", "MP41"}))
        return QStringLiteral("MS-MPEG4 v1");
    if (OneOf(fourCC, {"MP42", "DIV2"}))
        return QStringLiteral("MS-MPEG4 v2");
    if (OneOf(fourCC, {"MP43", "DIV3", "DIV4", "AP41", "COL1"}))
        return QStringLiteral("MS-MPEG4 v3");
    if (fourCC == "CVID")
        return QStringLiteral("Cinepak");
    if (OneOf(fourCC, {"CRAM", "MSVC", "WHAM"}))
        return QStringLiteral("Microsoft Video 1");
    if (OneOf(fourCC, {"MJPG", "AVRN", "LJPG", "JPGL", "DMB1"}))
        return QStringLiteral("MJPEG");
    if (OneOf(fourCC, {"IV31", "IV32"}))
        return QStringLiteral("Indeo 3");
    if (fourCC == "IV41")
        return QStringLiteral("Indeo 4");
    if (fourCC == "IV50")
        return QStringLiteral("Indeo 5");
    if (OneOf(fourCC, {"WMV1", "WMV2", "WMV3"}))
        return QStringLiteral("Windows Media Video");
    // The code is shown as written, not upper-cased. A byte outside printable ASCII makes the hex
    // number the name instead, e.g. compression 0x10 gives "compression 0x00000010".
    const QByteArray asWritten = format.mid(16, 4);
    for (const char c : asWritten)
        if (c < 0x20 || c > 0x7e)
            return QStringLiteral("compression 0x%1").arg(compression, 8, 16, QLatin1Char('0'));
    return QStringLiteral("FourCC %1").arg(QString::fromLatin1(asWritten));
}

QString SoundName(quint16 tag, int bits)
{
    switch (tag) {
    case 0x0001:
        return QStringLiteral("PCM %1-bit").arg(bits);
    case 0x0002:
        return QStringLiteral("MS ADPCM");
    case 0x0003:
        return QStringLiteral("PCM float");
    case 0x0006:
        return QStringLiteral("A-law");
    case 0x0007:
        return QStringLiteral("mu-law");
    case 0x0011:
        return QStringLiteral("IMA ADPCM");
    case 0x0031:
        return QStringLiteral("GSM 6.10");
    case 0x0050:
        return QStringLiteral("MPEG audio");
    case 0x0055:
        return QStringLiteral("MP3");
    case 0x00ff:
    case 0x1610:
    case 0x706d:
        return QStringLiteral("AAC");
    case 0x0160:
    case 0x0161:
        return QStringLiteral("Windows Media Audio");
    case 0x2000:
        return QStringLiteral("AC-3");
    default:
        // Unknown tags give four hex digits, e.g. 0x4321 gives "format 0x4321".
        return QStringLiteral("format 0x%1").arg(tag, 4, 16, QLatin1Char('0'));
    }
}

// The tag whose real format is named again further into the format block.
constexpr quint16 ExtensibleTag = 0xfffe;

} // namespace

AviStreams ReadAviStreams(const QByteArray &head)
{
    AviStreams streams;
    // Needs the 12-byte RIFF header with form type "AVI " at offset 8; anything else leaves both
    // flags false.
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "AVI ")
        return streams;
    // The file's own size is not checked: the head is only its start.
    for (const Chunk &top : Chunks(head.mid(12))) {
        const std::optional<QByteArray> headers = ListOf(top, "hdrl");
        if (!headers)
            continue;
        for (const Chunk &entry : Chunks(*headers)) {
            const std::optional<QByteArray> stream = ListOf(entry, "strl");
            if (!stream)
                continue;
            QByteArray type, format;
            // Within one stream list, a later strh or strf replaces an earlier one.
            for (const Chunk &part : Chunks(*stream)) {
                if (part.id == "strh")
                    type = part.body.left(4);
                else if (part.id == "strf")
                    format = part.body;
            }
            // Only the first usable stream of each kind is described. A video format shorter than
            // 20 bytes skips that stream, so a later video stream may be described instead.
            if (type == "vids" && !streams.hasPicture && format.size() >= 20) {
                streams.hasPicture = true;
                streams.picture = PictureName(format);
            } else if (type == "auds" && !streams.hasSound && format.size() >= 16) {
                quint16 tag = U16(format, 0);
                // The sub-format tag is used only when the format reaches bytes 24 and 25;
                // otherwise the extensible tag itself is named.
                if (tag == ExtensibleTag && format.size() >= 26)
                    tag = U16(format, 24); // the sub-format's first two bytes
                const int channels = U16(format, 2);
                streams.hasSound = true;
                streams.sound = SoundName(tag, U16(format, 14));
                // Two channels give e.g. "22050 Hz, stereo"; any count other than 1 or 2, zero
                // included, is written as a number of channels.
                streams.soundDetail = QStringLiteral("%1 Hz, %2")
                                          .arg(U32(format, 4))
                                          .arg(channels == 1       ? QStringLiteral("mono")
                                                   : channels == 2 ? QStringLiteral("stereo")
                                                                   : QStringLiteral("%1 channels").arg(channels));
            }
        }
        // Reached only after the first hdrl list, so later top-level chunks are never searched,
        // even when that list named no stream.
        break; // one header list per file
    }
    return streams;
}

} // namespace tk
