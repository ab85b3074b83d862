#pragma once
// The course's content files: every file and folder the course book names,
// written exactly as the screens write them (letter case, backslashes). The
// screens take their literals from here and the content checker walks the
// same table, so the two can never disagree about a name.
#include <QString>

#include <array>
#include <vector>

namespace content {

enum class Kind { HtmlPage, JpegPicture, BmpPicture, AviVideo, Folder, Program };

struct ContentFile {
    QString literal;
    Kind kind;
};

// Title screen: the four introduction pages and their hover pictures.
inline const QString kAboutCoursePage = QStringLiteral("\\Task\\O_kUR.htm");
inline const QString kGoalsPage = QStringLiteral("\\Task\\seli.htm");
inline const QString kSkillsPage = QStringLiteral("\\Task\\naviki.htm");
inline const QString kLiteraturePage = QStringLiteral("\\Task\\Literatura.htm");
inline const std::array<QString, 4> kHoverPictures = {
    QStringLiteral("picture\\t1.jpg"), QStringLiteral("picture\\t2.jpg"), QStringLiteral("picture\\t3.jpg"),
    QStringLiteral("picture\\t4.jpg")};

// Modules menu: the six module pages, the authors and the instructions.
inline const std::array<QString, 6> kModulePages = {
    QStringLiteral("\\Task\\rekreasg.htm"), QStringLiteral("\\Task\\m2.htm"), QStringLiteral("\\Task\\m3.htm"),
    QStringLiteral("\\Task\\m4.htm"),       QStringLiteral("\\Task\\m5.htm"), QStringLiteral("\\Task\\m6.htm")};
inline const QString kAuthorsPage = QStringLiteral("\\Task\\AvtKoll.htm");
inline const QString kHelpPage = QStringLiteral("\\Task\\help.htm");

// Glossary screen: page n of the letter list is "\Task\<n>.htm".
inline const std::array<QString, 19> kGlossaryPages = {
    QStringLiteral("\\Task\\1.htm"),  QStringLiteral("\\Task\\2.htm"),  QStringLiteral("\\Task\\3.htm"),
    QStringLiteral("\\Task\\4.htm"),  QStringLiteral("\\Task\\5.htm"),  QStringLiteral("\\Task\\6.htm"),
    QStringLiteral("\\Task\\7.htm"),  QStringLiteral("\\Task\\8.htm"),  QStringLiteral("\\Task\\9.htm"),
    QStringLiteral("\\Task\\10.htm"), QStringLiteral("\\Task\\11.htm"), QStringLiteral("\\Task\\12.htm"),
    QStringLiteral("\\Task\\13.htm"), QStringLiteral("\\Task\\14.htm"), QStringLiteral("\\Task\\15.htm"),
    QStringLiteral("\\Task\\16.htm"), QStringLiteral("\\Task\\17.htm"), QStringLiteral("\\Task\\18.htm"),
    QStringLiteral("\\Task\\19.htm")};

// Photo album: five categories of three pictures, "picture\1.bmp" .. "picture\15.bmp".
inline const std::array<QString, 15> kAlbumPictures = {
    QStringLiteral("picture\\1.bmp"),  QStringLiteral("picture\\2.bmp"),  QStringLiteral("picture\\3.bmp"),
    QStringLiteral("picture\\4.bmp"),  QStringLiteral("picture\\5.bmp"),  QStringLiteral("picture\\6.bmp"),
    QStringLiteral("picture\\7.bmp"),  QStringLiteral("picture\\8.bmp"),  QStringLiteral("picture\\9.bmp"),
    QStringLiteral("picture\\10.bmp"), QStringLiteral("picture\\11.bmp"), QStringLiteral("picture\\12.bmp"),
    QStringLiteral("picture\\13.bmp"), QStringLiteral("picture\\14.bmp"), QStringLiteral("picture\\15.bmp")};

// Video player: the course video and the picture under the start directory.
inline const QString kCourseVideo = QStringLiteral("Zadani\\Tourism420x315.avi");
inline const QString kPlayerPanelPicture = QStringLiteral("\\Web\\panel.bmp");

// External programs of the modules menu: folder entered, command line.
inline const QString kTestFolder = QStringLiteral("Test");
inline const QString kTestProgram = QStringLiteral("Test\\ATest");
inline const QString kAssignmentsFolder = QStringLiteral("Zadani");
inline const QString kAssignmentsProgram = QStringLiteral("Zadani\\Zadan");

// Numbered access, counted from 1 as the screens count (module 1..6,
// glossary letter 1..19, album picture 1..15, hover picture 1..4).
// A number out of range throws std::out_of_range.
const QString &ModulePage(int n);
const QString &GlossaryPage(int n);
const QString &AlbumPicture(int n);
const QString &HoverPicture(int n);

// Every entry: the 31 pages (title screen, modules menu, glossary), the
// hover pictures, the album, the video, the player's picture, then each
// program's folder followed by its command line.
const std::vector<ContentFile> &ContentFiles();

} // namespace content
