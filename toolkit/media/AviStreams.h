#pragma once
// What an AVI file says of its streams in its headers: the picture's and the
// sound's coding, by the names a teacher knows them by ("Cinepak",
// "IMA ADPCM"). The media device uses it to tell a sound that the backend
// cannot decode from a video that has none; the content checker names both.
#include <QByteArray>
#include <QString>

namespace tk {

struct AviStreams {
    bool hasPicture = false;
    bool hasSound = false;
    QString picture;     // "MJPEG", "uncompressed, 24-bit", "FourCC ABCD"
    QString sound;       // "PCM 16-bit", "IMA ADPCM", "format 0x4321"
    QString soundDetail; // "22050 Hz, mono"
};

// How much of the file's start ReadAviStreams needs: the header list of any
// common AVI, with its index reserve, lies well within it.
constexpr qsizetype AviHeaderBytes = 256 * 1024;

// Reads the header list of an AVI from the start of the file; anything that
// is not a well-formed AVI header gives no streams. The first stream of each
// kind is the one described.
AviStreams ReadAviStreams(const QByteArray &head);

} // namespace tk
