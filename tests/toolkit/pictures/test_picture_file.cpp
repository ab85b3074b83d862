// Loading picture files by extension: the decoder choice, the exact error
// texts (unknown extension, unreadable file, JPEG error numbers, invalid
// bitmap or GIF), the JPEG colour models and size guard, and GIF frames.
#include "toolkit/base/Exception.h"
#include "toolkit/pictures/PictureFile.h"
#include "tools/bmp/BmpWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace {

// Builds the exact text Outcome gives for an EJPEG, so data rows can name libjpeg's error codes
// such as JERR_NO_SOI rather than bare numbers.
QString JpegError(int code)
{
    return QStringLiteral("EJPEG: JPEG error #%1").arg(code);
}

// The outcome of a load as one comparable text: "ok WxH" or "<class>: <message>".
QString Outcome(const QString &path, const QString &shownName)
{
    // Only these three exception classes are caught; any other one escapes, and the test fails
    // with it rather than comparing text.
    try {
        const tk::DecodedPicture picture = tk::LoadPictureFile(tk::Path::FromText(path), shownName);
        // For the Quadrants picture this gives "ok 64x48", the text the decoder rows expect.
        return QStringLiteral("ok %1x%2").arg(picture.image.width()).arg(picture.image.height());
    } catch (const tk::EFOpenError &e) {
        return QStringLiteral("EFOpenError: ") + e.Message();
    } catch (const tk::EInvalidGraphic &e) {
        return QStringLiteral("EInvalidGraphic: ") + e.Message();
    } catch (const tk::EJPEG &e) {
        return QStringLiteral("EJPEG: ") + e.Message();
    }
}

QImage Quadrants()
{
    // The left half stays red, the right half is blue in rows 0 to 23 and near white in rows 24 to
    // 47. The sample points (8,8), (50,8) and (50,40) in jpegColourModels each sit inside one
    // region, away from the edges.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(qRgb(220, 30, 40));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (x >= 32)
                image.setPixel(x, y, y < 24 ? qRgb(20, 40, 200) : qRgb(250, 250, 250));
    return image;
}

// Encodes with Qt's own JPEG writer into memory. WithFrameSize and
// truncatedJpegGivesWhatWasDecoded then search these bytes for the FF C0 and FF DA markers.
QByteArray QtJpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// A CMYK JPEG as Adobe applications write it (inverted values, Adobe marker),
// made with libjpeg itself since Qt writes no CMYK.
QByteArray AdobeCmykJpeg(int width, int height, const unsigned char storedCmyk[4])
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // libjpeg's standard error manager ends the process on a fatal error, so a bad setting here
    // stops the whole run rather than failing one row.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer itself and sets out and size as it writes, which is why
    // the buffer is released with std::free once copied.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 4;
    // The colour space must be set before jpeg_set_defaults, which picks the stored colour model
    // from it. For CMYK input, libjpeg then also writes the Adobe marker.
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    // TRUE forces baseline quantisation tables; quality 98 keeps the flat colour close to its
    // input.
    jpeg_set_quality(&cinfo, 98, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One row of identical pixels is reused for every scanline, so the whole picture is one flat
    // colour and any sample point sees it.
    QByteArray row;
    for (int x = 0; x < width; ++x)
        row.append(reinterpret_cast<const char *>(storedCmyk), 4);
    // next_scanline advances with each written line, so the loop writes exactly image_height rows.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW line = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The bytes are copied into a QByteArray before libjpeg's buffer is freed on the next line.
    const QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// Rewrites the frame size in a baseline JPEG's SOF0 segment.
QByteArray WithFrameSize(QByteArray jpeg, int width, int height)
{
    // Finds the first SOF0 marker. After the two marker bytes come a two-byte length and one
    // precision byte, then the height and the width, each big-endian. So 30000 (0x7530) is written
    // as 0x75 at sof+5 and 0x30 at sof+6.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    Q_ASSERT(sof > 0);
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

// A 1 x 1 GIF frame: graphic control (0.1 s), image descriptor, LZW data of one pixel.
const QByteArray kGifFrame("\x21\xF9\x04\x00\x0A\x00\x00\x00"
                           "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                           "\x02\x02\x44\x01\x00",
                           23);
const QByteArray kGifHead("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\xFF", 19);

// The header, then the frame block `frames` times, then ';', which ends a GIF stream. Gif(2) is 19
// + 2 × 23 + 1 = 66 bytes.
QByteArray Gif(int frames)
{
    QByteArray gif = kGifHead;
    for (int i = 0; i < frames; ++i)
        gif += kGifFrame;
    return gif + ';';
}

// The same 24-bit bitmap encoding as the cache test, so both tests feed the loader the same kind
// of file.
QByteArray Bmp(const QImage &image)
{
    return tk::EncodeBmp(image, tk::BmpKind{24});
}

} // namespace

class TestPictureFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void decoderFollowsExtension_data();
    void decoderFollowsExtension();
    void unreadableFileCannotBeOpened();
    void specialFilesAreRefusedAtOnce_data();
    void specialFilesAreRefusedAtOnce();
    void oversizedFileIsNotRead_data();
    void oversizedFileIsNotRead();
    void nonUtf8FolderIsFound();
    void jpegColourModels_data();
    void jpegColourModels();
    void truncatedJpegGivesWhatWasDecoded();
    void absurdJpegSizeIsRefused_data();
    void absurdJpegSizeIsRefused();
    void gifKeepsBytesAndKnowsAnimation();

private:
    QString Write(const QString &name, const QByteArray &content);
    // One folder serves every test and row, so a name written again (model.jpg, cut.jpg, anim.gif)
    // replaces the earlier file.
    QTemporaryDir m_dir;
};

QString TestPictureFile::Write(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    // The folders are created first, so names with a folder part such as "d.bmp/plain" can be
    // written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A file that cannot be written aborts the whole run, so a row never compares against stale or
    // missing content.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestPictureFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestPictureFile::decoderFollowsExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("outcome");
    const QByteArray jpeg = QtJpeg(Quadrants());
    const QByteArray bmp = Bmp(Quadrants());
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 29);

    // Extensions are matched whatever their letter case, as .JPG and .Bmp both load.
    QTest::newRow("jpg upper case") << "a.JPG" << jpeg << "ok 64x48";
    QTest::newRow("jpeg") << "a.jpeg" << jpeg << "ok 64x48";
    QTest::newRow("bmp mixed case") << "a.Bmp" << bmp << "ok 64x48";
    QTest::newRow("gif") << "a.gif" << Gif(1) << "ok 1x1";
    QTest::newRow("png extension") << "a.png" << png << "EInvalidGraphic: Unknown picture file extension (.png)";
    // The error text repeats the extension with its case as written: ".Tiff", not ".tiff".
    QTest::newRow("extension case kept") << "a.Tiff" << bmp
                                         << "EInvalidGraphic: Unknown picture file extension (.Tiff)";
    // With no extension the text is "(.)". The next row shows that a dot in a folder name does not
    // count, because only the file name is judged.
    QTest::newRow("no extension") << "plain" << bmp << "EInvalidGraphic: Unknown picture file extension (.)";
    QTest::newRow("dot only in folder") << "d.bmp/plain" << bmp
                                        << "EInvalidGraphic: Unknown picture file extension (.)";
    // The extension alone picks the decoder: PNG or JPEG bytes named .bmp go to the bitmap decoder
    // and fail there, with no sniffing of the content.
    QTest::newRow("png named bmp") << "p.bmp" << png << "EInvalidGraphic: Bitmap image is not valid";
    QTest::newRow("jpeg named bmp") << "j.bmp" << jpeg << "EInvalidGraphic: Bitmap image is not valid";
    QTest::newRow("empty bmp") << "e.bmp" << QByteArray() << "EInvalidGraphic: Bitmap image is not valid";
    // The JPEG decoder reports libjpeg's own error numbers through JpegError.
    QTest::newRow("text named jpg") << "t.jpg" << QByteArray("just some words\n") << JpegError(JERR_NO_SOI);
    QTest::newRow("bitmap named jpg") << "b.jpg" << bmp << JpegError(JERR_NO_SOI);
    QTest::newRow("empty jpg") << "e.jpg" << QByteArray() << JpegError(JERR_INPUT_EMPTY);
    // Only the first two bytes of a real JPEG are kept.
    QTest::newRow("jpeg header only") << "h.jpg" << jpeg.left(2) << JpegError(JERR_NO_IMAGE);
    QTest::newRow("garbage gif") << "g.gif" << QByteArray("GIF89a\x10\x00garbage", 15)
                                 << "EInvalidGraphic: GIF image is not valid";
    QTest::newRow("empty gif") << "e.gif" << QByteArray() << "EInvalidGraphic: GIF image is not valid";
}

void TestPictureFile::decoderFollowsExtension()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, outcome);
    const QString path = Write(fileName, content);
    // The file name is also passed as the shown name, so the expected texts in the rows can use it
    // as written.
    QCOMPARE(Outcome(path, fileName), outcome);
}

void TestPictureFile::unreadableFileCannotBeOpened()
{
    // The message names the file as the program wrote it, not the resolved path.
    QCOMPARE(Outcome(m_dir.filePath("picture/x.jpg"), "picture\\x.jpg"),
             "EFOpenError: Cannot open file picture\\x.jpg");
    // The shown name, with its backslash, is what the message carries, whatever the real path is.
    QCOMPARE(Outcome(m_dir.filePath("nothing.bmp"), "picture\\1.bmp"), "EFOpenError: Cannot open file picture\\1.bmp");
    // The extension is judged first, even for a file that does not exist.
    QCOMPARE(Outcome(m_dir.filePath("nothing.txt"), "nothing.txt"),
             "EInvalidGraphic: Unknown picture file extension (.txt)");

    // A folder passes the extension check because of its .bmp name and is then refused as a file
    // that cannot be opened.
    QVERIFY(QDir(m_dir.path()).mkpath("folder.bmp"));
    QCOMPARE(Outcome(m_dir.filePath("folder.bmp"), "folder.bmp"), "EFOpenError: Cannot open file folder.bmp");

    const QString locked = Write("locked.gif", Gif(1));
    // Only the owner's write bit is left, so the file cannot be read.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    // The skip comes after the file is made; as root the read would succeed and the row would say
    // nothing.
    if (geteuid() == 0)
        QSKIP("running as root: permissions are not enforced");
    QCOMPARE(Outcome(locked, "locked.gif"), "EFOpenError: Cannot open file locked.gif");
}

// Anything but a regular file (after following links) is refused before it
// is read, with the text a missing file gives: a FIFO would block the open for
// good, a device would be read without end.
void TestPictureFile::specialFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("special");
    QTest::addColumn<QString>("name");
    // Four names times six kinds of special file gives 24 rows, each tagged like "fifo as t1.jpg".
    for (const char *name : {"t1.jpg", "1.bmp", "panel.bmp", "anim.gif"})
        for (const char *special : {"fifo", "/dev/zero", "/dev/urandom", "folder", "dangling link", "link to fifo"})
            QTest::newRow(qPrintable(QStringLiteral("%1 as %2").arg(QLatin1String(special), QLatin1String(name))))
                << QString::fromLatin1(special) << QString::fromLatin1(name);
}

void TestPictureFile::specialFilesAreRefusedAtOnce()
{
    QFETCH(QString, special);
    QFETCH(QString, name);
    // Each row gets its own folder named after its data tag. A tag such as "/dev/zero as 1.bmp"
    // holds slashes, which become underscores so that it stays one folder level.
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u'/', u'_'));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u'/' + name;
    const QByteArray native = QFile::encodeName(path);
    if (special == u"fifo") {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (special == u"link to fifo") {
        // The FIFO is named "pipe", and the picture name is a link to it, so the refusal must
        // follow links before it checks the file type.
        QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link(folder + QStringLiteral("/pipe"), path));
    } else if (special == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (special == u"dangling link") {
        // "gone" is never created, so the link points nowhere.
        QVERIFY(QFile::link(folder + QStringLiteral("/gone"), path));
    } else {
        // The remaining kinds are device paths, reached through a link that carries the picture
        // name.
        QVERIFY(QFile::link(special, path));
    }
    const QString shown = QStringLiteral("picture\\") + name;
    // Every kind gets the same text as a missing file.
    QCOMPARE(Outcome(path, shown), QStringLiteral("EFOpenError: Cannot open file ") + shown);
}

// A file beyond the size cap is refused without being read (a sparse file
// claims 600 MiB here and holds nothing).
void TestPictureFile::oversizedFileIsNotRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("jpg") << "big.jpg" << JpegError(JERR_IMAGE_TOO_BIG);
    QTest::newRow("bmp") << "big.bmp"
                         << "EInvalidGraphic: Bitmap image is not valid";
    QTest::newRow("gif") << "big.gif"
                         << "EInvalidGraphic: GIF image is not valid";
}

void TestPictureFile::oversizedFileIsNotRead()
{
    QFETCH(QString, name);
    QFETCH(QString, outcome);
    // Only two bytes are written. The resize then makes the file 629145600 bytes long without
    // storing data, so a loader that read it would take a long time or much memory.
    const QString path = Write(name, QByteArray("BM"));
    QVERIFY(QFile::resize(path, qint64(600) * 1024 * 1024));
    QCOMPARE(Outcome(path, name), outcome);
}

// A course folder named in a Windows code page (no valid UTF-8) is read as the
// file system's bytes.
void TestPictureFile::nonUtf8FolderIsFound()
{
    // The folder name is raw bytes and is passed to tk::Path directly rather than through
    // FromText, so no text conversion takes place on the way.
    const QByteArray folder = QFile::encodeName(m_dir.path()) + "/\xCA\xF3\xF0\xF1";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const QByteArray bytes = Bmp(Quadrants());
    // The C library is used because it takes the bytes as the name unchanged.
    FILE *out = std::fopen(QByteArray(folder + "/1.bmp").constData(), "wb");
    QVERIFY(out);
    QCOMPARE(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out), size_t(bytes.size()));
    std::fclose(out);
    const tk::DecodedPicture picture =
        tk::LoadPictureFile(tk::Path(folder + "/1.bmp"), QStringLiteral("picture\\1.bmp"));
    QCOMPARE(picture.image.size(), QSize(64, 48));
}

void TestPictureFile::jpegColourModels_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    // The image format is carried as an int and compared as an int.
    QTest::addColumn<int>("format");
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<QRgb>("colour");
    const QImage quadrants = Quadrants();
    QTest::newRow("rgb left") << QtJpeg(quadrants) << int(QImage::Format_RGB888) << QPoint(8, 8) << qRgb(220, 30, 40);
    QTest::newRow("rgb upper right") << QtJpeg(quadrants) << int(QImage::Format_RGB888) << QPoint(50, 8)
                                     << qRgb(20, 40, 200);
    QTest::newRow("rgb lower right") << QtJpeg(quadrants) << int(QImage::Format_RGB888) << QPoint(50, 40)
                                     << qRgb(250, 250, 250);
    // qGray weights the channels (11, 16 and 5 over 32). For (20, 40, 200) that is 1860 / 32 = 58,
    // and multiplying by 0x010101 repeats 58 into red, green and blue.
    QTest::newRow("grayscale") << QtJpeg(quadrants.convertToFormat(QImage::Format_Grayscale8))
                               << int(QImage::Format_Grayscale8) << QPoint(50, 8) << qGray(20, 40, 200) * 0x010101u;
    // Stored (inverted) C=255, M=0, Y=0, K=255: no cyan ink, full magenta and yellow, no black: red.
    const unsigned char red[4] = {255, 0, 0, 255};
    QTest::newRow("adobe cmyk") << AdobeCmykJpeg(16, 16, red) << int(QImage::Format_RGB32) << QPoint(8, 8)
                                << qRgb(255, 0, 0);
    // In the inverted storage, 255 in C, M and Y means no ink. K stored as 128 leaves about half
    // black, so each channel is expected near 128.
    const unsigned char halfBlack[4] = {255, 255, 255, 128};
    QTest::newRow("adobe cmyk grey") << AdobeCmykJpeg(16, 16, halfBlack) << int(QImage::Format_RGB32) << QPoint(8, 8)
                                     << qRgb(128, 128, 128);
}

void TestPictureFile::jpegColourModels()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(int, format);
    QFETCH(QPoint, where);
    QFETCH(QRgb, colour);
    const tk::DecodedPicture picture = tk::LoadPictureFile(tk::Path::FromText(Write("model.jpg", jpeg)), "model.jpg");
    QCOMPARE(int(picture.image.format()), format);
    const QRgb got = picture.image.pixel(where);
    // Per-channel tolerance, allowing for lossy compression.
    const int tolerance = 12; // lossy compression
    QVERIFY2(qAbs(qRed(got) - qRed(colour)) <= tolerance && qAbs(qGreen(got) - qGreen(colour)) <= tolerance
                 && qAbs(qBlue(got) - qBlue(colour)) <= tolerance,
             qPrintable(QString::number(got, 16)));
    // JPEGs never count as animated and keep no GIF bytes; only the GIF test below fills these
    // fields.
    QVERIFY(!picture.animated);
    QVERIFY(picture.gifData.isEmpty());
}

void TestPictureFile::truncatedJpegGivesWhatWasDecoded()
{
    // A premature end is only a warning: the full-size picture comes back,
    // with the part that was in the file decoded.
    const QByteArray jpeg = QtJpeg(Quadrants());
    // The first FF DA marker is the start of the scan, where the compressed picture data begins.
    const qsizetype scanStart = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    QVERIFY(scanStart > 0);
    // Keeps the headers and half of the scan data: for a scan starting at 600 in a 2000-byte file,
    // 600 + 700 = 1300 bytes.
    const QByteArray cut = jpeg.left(scanStart + (jpeg.size() - scanStart) / 2);
    const tk::DecodedPicture picture = tk::LoadPictureFile(tk::Path::FromText(Write("cut.jpg", cut)), "cut.jpg");
    QCOMPARE(picture.image.size(), QSize(64, 48));
    // The top rows come first in the scan, so pixel (4,4) lies in the decoded part and is still
    // red within the tolerance.
    QVERIFY(qAbs(qRed(picture.image.pixel(4, 4)) - 220) <= 12);

    // Cut inside the tables, before any picture data: a fatal error, reported.
    QCOMPARE(Outcome(Write("cut.jpg", jpeg.left(scanStart)), "cut.jpg"), JpegError(JERR_SOF_NO_SOS));
}

void TestPictureFile::absurdJpegSizeIsRefused_data()
{
    QTest::addColumn<QSize>("size");
    // A side over 20000 is refused however small the other side is.
    QTest::newRow("side beyond 20000") << QSize(30000, 30000);
    QTest::newRow("one long side") << QSize(60000, 8);
    // Each side is under 20000, but 19000 × 19000 is 361 million pixels.
    QTest::newRow("sides fine, memory not") << QSize(19000, 19000);
    // 65535 is the largest value the two-byte size fields can hold.
    QTest::newRow("beyond the format") << QSize(65535, 65535);
}

void TestPictureFile::absurdJpegSizeIsRefused()
{
    QFETCH(QSize, size);
    // Only the header is changed and the scan data still describes 64 × 48, so the refusal has to
    // come from the stated size before any decoding.
    const QByteArray jpeg = WithFrameSize(QtJpeg(Quadrants()), size.width(), size.height());
    QCOMPARE(Outcome(Write("huge.jpg", jpeg), "huge.jpg"), JpegError(JERR_IMAGE_TOO_BIG));
}

void TestPictureFile::gifKeepsBytesAndKnowsAnimation()
{
    // One frame must not count as animated; two frames must.
    for (int frames : {1, 2}) {
        const QByteArray gif = Gif(frames);
        const tk::DecodedPicture picture = tk::LoadPictureFile(tk::Path::FromText(Write("anim.gif", gif)), "anim.gif");
        QCOMPARE(picture.image.size(), QSize(1, 1));
        // The alpha bits are forced to opaque, so only red, green and blue are compared.
        QCOMPARE(picture.image.pixel(0, 0) | 0xFF000000u, qRgb(255, 0, 0));
        // The file's bytes are kept unchanged, for showing the GIF as it is.
        QCOMPARE(picture.gifData, gif);
        QCOMPARE(picture.animated, frames > 1);
    }
}

// A test main without a GUI application, since decoding needs no display.
QTEST_GUILESS_MAIN(TestPictureFile)
#include "test_picture_file.moc"
