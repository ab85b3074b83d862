#pragma once
// Run-length encoded bitmap data (RLE8, RLE4), used by the bitmap decoder.
#include <QImage>
#include <QtGlobal>

namespace tk {

struct RleStream {
    const uchar *data = nullptr; // the stream, from the pixel offset
    qint64 size = 0;             // to the end of the file or the declared image size
    qint64 width = 0;
    qint64 height = 0;
    bool fourBit = false; // RLE4: a run alternates two indices, literals are nibbles
};

// Decodes the stream into an Indexed8 picture of the stream's size whose
// palette the caller sets. The whole stream is checked before the picture is
// made, so a short file claiming a huge picture costs no memory. Runs and
// literals that go past the end of a row are cut there (as encoders that pad
// odd rows write them); runs past the last row, moves out of the picture,
// data cut short and a large picture that the stream leaves almost empty
// throw EInvalidGraphic("Bitmap image is not valid").
QImage DecodeRle(const RleStream &stream);

} // namespace tk
