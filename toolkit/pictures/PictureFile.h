#pragma once
// Loading a picture file for a picture control. The decoder is chosen by the
// file's extension; failures are thrown as the toolkit's exceptions with the
// legacy texts ("Cannot open file %s", "JPEG error #%d", ...).
#include "toolkit/paths/Path.h"
#include "toolkit/paths/RegularFile.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tk {

struct DecodedPicture {
    QImage image;          // the still picture (for GIF: its first frame)
    QByteArray gifData;    // GIF only: the file's bytes, for QMovie over a QBuffer
    bool animated = false; // GIF with more than one frame
};

// file: the file to read; the decoder is chosen by its extension.
// shownName: the name as the program wrote it (e.g. "picture\t1.jpg"), used in messages.
// Throws EInvalidGraphic for an unknown extension or an invalid bitmap/GIF,
// EFOpenError when the file cannot be read or is no regular file (a FIFO, a
// device, a folder, a dangling link), EJPEG for a fatal JPEG error.
// `stamp`, if given, receives the version of the file that was read.
DecodedPicture LoadPictureFile(const Path &file, const QString &shownName, FileStamp *stamp = nullptr);

} // namespace tk
