#include "content/ContentFiles.h"

#include <stdexcept>

namespace content {
namespace {

template <std::size_t N>
const QString &Numbered(const std::array<QString, N> &series, int n, const char *what)
{
    if (n < 1 || n > int(N))
        throw std::out_of_range(what);
    return series[std::size_t(n - 1)];
}

std::vector<ContentFile> BuildTable()
{
    std::vector<ContentFile> table;
    const auto page = [&](const QString &literal, const QString &usedBy) {
        table.push_back({literal, Form::PagePath, Kind::HtmlPage, usedBy});
    };

    page(kAboutCoursePage, QStringLiteral("title screen, QalixImage1"));
    page(kGoalsPage, QStringLiteral("title screen, QalixImage2"));
    page(kSkillsPage, QStringLiteral("title screen, QalixImage3"));
    page(kLiteraturePage, QStringLiteral("title screen, QalixImage4"));
    static const char *const moduleControls[] = {"Image3", "Image5", "Image7", "Image9", "Image11", "Image13"};
    for (int n = 1; n <= 6; ++n)
        page(ModulePage(n), QStringLiteral("modules menu, module %1 (%2)").arg(n).arg(QLatin1String(moduleControls[n - 1])));
    page(kAuthorsPage, QStringLiteral("modules menu, authors (SpeedButton7)"));
    page(kHelpPage, QStringLiteral("modules menu, instructions (SpeedButton6)"));
    page(GlossaryPage(1), QStringLiteral("glossary screen, at start and letter 1"));
    for (int n = 2; n <= 19; ++n)
        page(GlossaryPage(n), QStringLiteral("glossary screen, letter %1").arg(n));

    for (int n = 1; n <= 4; ++n)
        table.push_back({HoverPicture(n), Form::RelativePath, Kind::JpegPicture,
                         QStringLiteral("title screen, hover of QalixImage%1").arg(n)});

    static const char *const categories[] = {"Природные", "Культурные", "Развлекательные",
                                             "Спортивно - рекреационные", "Исторические"};
    for (int n = 1; n <= 15; ++n)
        table.push_back({AlbumPicture(n), Form::RelativePath, Kind::BmpPicture,
                         QStringLiteral("photo album, %1").arg(QString::fromUtf8(categories[(n - 1) / 3]))});

    table.push_back({kCourseVideo, Form::RelativePath, Kind::AviVideo,
                     QStringLiteral("title screen (Image4, Panel1), video player (Image3)")});
    table.push_back({kPlayerPanelPicture, Form::StartDirPath, Kind::BmpPicture,
                     QStringLiteral("video player, Image1")});

    table.push_back({kTestFolder, Form::ProgramFolder, Kind::Folder, QStringLiteral("modules menu, test (SpeedButton4)")});
    table.push_back({kTestProgram, Form::ProgramCommand, Kind::Program, QStringLiteral("modules menu, test (SpeedButton4)")});
    table.push_back({kAssignmentsFolder, Form::ProgramFolder, Kind::Folder,
                     QStringLiteral("modules menu, assignments (SpeedButton5)")});
    table.push_back({kAssignmentsProgram, Form::ProgramCommand, Kind::Program,
                     QStringLiteral("modules menu, assignments (SpeedButton5)")});
    return table;
}

} // namespace

const QString &ModulePage(int n) { return Numbered(kModulePages, n, "module page number"); }
const QString &GlossaryPage(int n) { return Numbered(kGlossaryPages, n, "glossary page number"); }
const QString &AlbumPicture(int n) { return Numbered(kAlbumPictures, n, "album picture number"); }
const QString &HoverPicture(int n) { return Numbered(kHoverPictures, n, "hover picture number"); }

const std::vector<ContentFile> &ContentFiles()
{
    static const std::vector<ContentFile> table = BuildTable();
    return table;
}

QString FormName(Form form)
{
    switch (form) {
    case Form::PagePath: return QStringLiteral("page path");
    case Form::RelativePath: return QStringLiteral("relative content path");
    case Form::StartDirPath: return QStringLiteral("start-directory path");
    case Form::ProgramFolder: return QStringLiteral("external program folder");
    case Form::ProgramCommand: return QStringLiteral("external program command line");
    }
    return QString();
}

QString KindName(Kind kind)
{
    switch (kind) {
    case Kind::HtmlPage: return QStringLiteral("HTML page");
    case Kind::JpegPicture: return QStringLiteral("JPEG picture");
    case Kind::BmpPicture: return QStringLiteral("BMP picture");
    case Kind::AviVideo: return QStringLiteral("AVI video");
    case Kind::Folder: return QStringLiteral("folder");
    case Kind::Program: return QStringLiteral("program");
    }
    return QString();
}

} // namespace content
