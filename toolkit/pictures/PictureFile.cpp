#include "toolkit/pictures/PictureFile.h"

#include "toolkit/base/Exception.h"
#include "toolkit/paths/RegularFile.h"
#include "toolkit/pictures/BmpDecoder.h"
#include "toolkit/pictures/GifDecoder.h"
#include "toolkit/pictures/JpegDecoder.h"
#include "toolkit/pictures/PictureLimits.h"

namespace tk {
namespace {

enum class PictureKind { Jpeg, Bmp, Gif };

// The extension as the legacy loader saw it: the text after the last dot of
// the file name (not of a folder name), without the dot; empty if none.
QString FileExtension(const Path &file)
{
    const QString name = Path(file.FileName()).Text();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < name.lastIndexOf(u'\\') + 1)
        return QString();
    return name.mid(dot + 1);
}

PictureKind KindForExtension(const QString &extension)
{
    const QString lower = extension.toLower();
    if (lower == u"jpg" || lower == u"jpeg")
        return PictureKind::Jpeg;
    if (lower == u"bmp")
        return PictureKind::Bmp;
    if (lower == u"gif")
        return PictureKind::Gif;
    throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

QByteArray ReadWholeFile(const Path &localPath, const QString &shownName, bool *tooLarge, FileStamp *stamp)
{
    const RegularFileData file = ReadRegularFile(localPath, kMaxPictureFileBytes);
    if (file.result == FileRead::CannotOpen)
        throw EFOpenError(QStringLiteral("Cannot open file ") + shownName);
    *tooLarge = file.result == FileRead::TooLarge;
    if (stamp)
        *stamp = file.stamp;
    return file.bytes;
}

} // namespace

DecodedPicture LoadPictureFile(const Path &file, const QString &shownName, FileStamp *stamp)
{
    // The decoder is chosen before the file is opened: an unknown extension
    // is reported even for a file that does not exist.
    const PictureKind kind = KindForExtension(FileExtension(file));

    bool tooLarge = false;
    const QByteArray data = ReadWholeFile(file, shownName, &tooLarge, stamp);

    DecodedPicture picture;
    switch (kind) {
    case PictureKind::Jpeg:
        if (tooLarge)
            ThrowJpegImageTooBig();
        picture.image = DecodeJpeg(data);
        break;
    case PictureKind::Bmp:
        if (tooLarge)
            throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
        picture.image = DecodeBmp(data);
        break;
    case PictureKind::Gif: {
        if (tooLarge)
            throw EInvalidGraphic(QStringLiteral("GIF image is not valid"));
        const GifInfo gif = DecodeGif(data);
        picture.image = gif.firstFrame;
        picture.animated = gif.animated;
        picture.gifData = data;
        break;
    }
    }
    return picture;
}

} // namespace tk
