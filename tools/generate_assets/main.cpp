// generate_assets: draws the course book's built-in pictures and the sample
// hover pictures, and writes them into the repository given as argument:
//   <repo>/assets/...            compiled into the program as Qt resources
//   <repo>/sample/picture/t*.jpg  hover pictures of the title screen
//   <repo>/sample/Web/panel.bmp   the picture under the video player's skin
#include "ArtKit.h"
#include "GifWriter.h"
#include "IconArt.h"
#include "MenuArt.h"
#include "PlayerArt.h"
#include "ThumbnailArt.h"
#include "TitleArt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <exception>

namespace {

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // A failed open or a short write becomes an exception, which main reports before exiting with
    // 1.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void generate(const QDir &repo)
{
    // The trailing slash lets file names be appended with plain +.
    const QString assets = repo.filePath(QStringLiteral("assets/"));
    const QString sample = repo.filePath(QStringLiteral("sample/"));
    // Only assets is created; writes into sample/picture and sample/Web need those folders to
    // exist.
    QDir().mkpath(assets);

    // Built once, so the background, arrow and hover pictures share identical pixels.
    const QImage titleScenery = art::titleScenery();
    art::saveJpeg(art::titleBackground(titleScenery), assets + "title_background.jpg");
    art::saveJpeg(art::titleArrow(titleScenery), assets + "title_arrow.jpg");
    const QList<QImage> hovers = art::titleHoverLabels(titleScenery);
    for (int i = 0; i < hovers.size(); ++i)
        art::saveJpeg(hovers[i], sample + QStringLiteral("picture/t%1.jpg").arg(i + 1));
    // All thumbnail frames go into one animated GIF.
    writeFile(assets + "video_thumbnail.gif", gif::encodeAnimation(art::videoThumbnailFrames(), 20));

    const QImage menuScenery = art::menuScenery();
    art::saveJpeg(art::menuBackground(menuScenery), assets + "menu_background.jpg");
    const QList<QImage> highlights = art::menuHighlights(menuScenery);
    for (int i = 0; i < highlights.size(); ++i)
        art::saveJpeg(highlights[i], assets + QStringLiteral("menu_module%1.jpg").arg(i + 1));

    art::saveBmp24(art::playerSkin(), assets + "player_skin.bmp");
    art::saveBmp24(art::playerPanel(), sample + "Web/panel.bmp");

    art::savePng(art::toolbarDoor(), assets + "toolbar_door.png");
    art::savePng(art::toolbarBookClosed(), assets + "toolbar_book_closed.png");
    art::savePng(art::toolbarBookOpen(), assets + "toolbar_book_open.png");
    art::savePng(art::applicationIcon(256), assets + "coursebook_256.png");
    art::savePng(art::applicationIcon(48), assets + "coursebook_48.png");
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing text needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen when the application is built, so the variable has to be set before
    // this line; a value already given is kept.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // The list includes the program name, so exactly one argument is accepted; usage and folder
    // errors return 2.
    if (args.size() != 2) {
        err << "usage: generate_assets <repository folder>\n";
        return 2;
    }
    const QDir repo(args[1]);
    if (!repo.exists()) {
        err << "no such folder: " << args[1] << "\n";
        return 2;
    }
    try {
        generate(repo);
    } catch (const std::exception &e) {
        err << "generate_assets: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
