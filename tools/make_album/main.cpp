// make_album: draws the photo album's fifteen illustrations and writes them
// as <folder>/1.bmp .. 15.bmp, each in another bitmap kind, so that the
// shipped sample exercises the picture loader's whole range. Each file is
// read back with the program's own decoder before it counts as written.
//
//   make_album <folder> [--preview sheet.png]
#include "toolkit/base/Exception.h"
#include "toolkit/pictures/BmpDecoder.h"
#include "tools/bmp/BmpWriter.h"
#include "tools/make_album/Scenes.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

using tk::BmpHeader;
using tk::BmpKind;
using tk::BmpPacking;

// One album entry: the function that paints the picture and the bitmap kind it is stored as. Its
// place in kAlbum gives its file number.
struct AlbumPicture {
    QImage (*draw)();
    BmpKind kind;
};

// Album order: 1-3 natural, 4-6 cultural, 7-9 entertainment,
// 10-12 sports and recreation, 13-15 historical.
const AlbumPicture kAlbum[] = {
    {album::Waterfall, {24}},
    {album::MountainLake, {8}},
    {album::Canyon, {8, BmpPacking::Rle}},
    {album::Theatre, {32, BmpPacking::Bitfields8888, BmpHeader::V5}},
    {album::Museum, {24, BmpPacking::Plain, BmpHeader::Info40, true}},
    {album::Cathedral, {8, BmpPacking::Plain, BmpHeader::Core12}},
    {album::FerrisWheelPark, {16, BmpPacking::Bitfields565, BmpHeader::V4}},
    {album::CircusTent, {4, BmpPacking::Rle}},
    {album::Aquapark, {24, BmpPacking::Plain, BmpHeader::V5}},
    {album::SkiSlope, {4}},
    {album::YachtRegatta, {16}},
    {album::HikingTrail, {24, BmpPacking::Plain, BmpHeader::Core12}},
    {album::FortressWall, {32}},
    {album::Amphitheatre, {8, BmpPacking::Rle, BmpHeader::V5}},
    {album::Lighthouse, {24, BmpPacking::Plain, BmpHeader::V4}},
};

// Mean absolute channel difference between the drawing and what was stored.
double MeanDifference(const QImage &a, const QImage &b)
{
    // Sums the red, green and blue differences over every pixel of a and divides by three times
    // the pixel count, giving a mean from 0 to 255. A difference of 48 in one channel everywhere
    // gives 16; alpha is not compared.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

int main(int argc, char *argv[])
{
    // An existing QT_QPA_PLATFORM setting is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // draws without a display
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString previewPath;
    // "--preview" may sit anywhere in the arguments; it and its value are removed from the list.
    // Without a value after it, it stays in and the count check below fails.
    const qsizetype previewAt = args.indexOf(QStringLiteral("--preview"));
    if (previewAt >= 0 && previewAt + 1 < args.size()) {
        previewPath = args.at(previewAt + 1);
        args.remove(previewAt, 2);
    }
    // Exactly one folder must remain. Exit code 2 means wrong arguments; exit code 1 means any
    // later failure.
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: make_album <folder> [--preview sheet.png]\n");
        return 2;
    }
    const QDir folder(args.first());
    // mkpath also succeeds if the folder already exists.
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }

    QTextStream out(stdout);
    QList<QImage> stored;
    int number = 0;
    for (const AlbumPicture &picture : kAlbum) {
        ++number;
        const QImage drawn = picture.draw();
        const QByteArray bytes = tk::EncodeBmp(drawn, picture.kind);
        const QString path = folder.filePath(QStringLiteral("%1.bmp").arg(number));
        QFile file(path);
        // A failed open or a short write both stop the program.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        file.close();
        QImage back;
        try {
            // The decoder reads the same bytes that were written, not the file on disk.
            back = tk::DecodeBmp(bytes);
        } catch (const tk::Exception &error) {
            std::fprintf(stderr, "%s does not read back: %s\n", qPrintable(path), error.what());
            return 1;
        }
        // The difference is computed and printed before the check, so a failing picture's figures
        // still show.
        const double difference = MeanDifference(drawn, back);
        out << path << "  " << tk::BmpKindName(picture.kind) << "  " << bytes.size() << " bytes, mean difference "
            << QString::number(difference, 'f', 1) << Qt::endl;
        // A different size or a mean difference above 16 counts as failure; the file already
        // written stays on disk.
        if (back.size() != drawn.size() || difference > 16) {
            std::fprintf(stderr, "%s differs too much from the drawing\n", qPrintable(path));
            return 1;
        }
        // The preview shows the decoded pictures, which are what a reader of the files gets.
        stored.append(back);
    }

    if (!previewPath.isEmpty()) {
        // Contact sheet of the stored pictures, five per row, at full size.
        const int side = stored.first().width();
        QImage sheet(5 * side, 3 * side, QImage::Format_RGB32);
        sheet.fill(Qt::black);
        QPainter painter(&sheet);
        for (int i = 0; i < stored.size(); ++i)
            painter.drawImage((i % 5) * side, (i / 5) * side, stored[i]);
        painter.end();
        // save picks the image format from the file's suffix.
        if (!sheet.save(previewPath)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(previewPath));
            return 1;
        }
    }
    return 0;
}
