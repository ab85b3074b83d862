/*
 * Builds the table of all content files once and serves numbered lookups into the fixed series
 * declared in the header. Numbered turns a 1-based number into its array slot and throws
 * std::out_of_range, carrying the given label, outside 1..N. BuildTable calls the four numbered
 * lookups only with ranges that match their arrays, so it does not throw. ContentFiles builds the
 * table on its first call and returns the same static vector afterwards.
 */
#include "content/ContentFiles.h"

#include <stdexcept>

namespace content {
namespace {

template <std::size_t N> const QString &Numbered(const std::array<QString, N> &series, int n, const char *what)
{
    // With N = 6, n = 6 gives slot 5, while n = 0 or n = 7 throws.
    if (n < 1 || n > int(N))
        throw std::out_of_range(what);
    return series[std::size_t(n - 1)];
}

std::vector<ContentFile> BuildTable()
{
    std::vector<ContentFile> table;
    // The pages come first, 4 + 6 + 2 + 19 = 31 of them, in the order the header lists.
    for (const QString &page : {kAboutCoursePage, kGoalsPage, kSkillsPage, kLiteraturePage})
        table.push_back({page, Kind::HtmlPage});
    for (int n = 1; n <= 6; ++n)
        table.push_back({ModulePage(n), Kind::HtmlPage});
    table.push_back({kAuthorsPage, Kind::HtmlPage});
    table.push_back({kHelpPage, Kind::HtmlPage});
    for (int n = 1; n <= 19; ++n)
        table.push_back({GlossaryPage(n), Kind::HtmlPage});

    for (int n = 1; n <= 4; ++n)
        table.push_back({HoverPicture(n), Kind::JpegPicture});
    for (int n = 1; n <= 15; ++n)
        table.push_back({AlbumPicture(n), Kind::BmpPicture});

    table.push_back({kCourseVideo, Kind::AviVideo});
    table.push_back({kPlayerPanelPicture, Kind::BmpPicture});

    // Each program's folder is pushed just before its command line.
    table.push_back({kTestFolder, Kind::Folder});
    table.push_back({kTestProgram, Kind::Program});
    table.push_back({kAssignmentsFolder, Kind::Folder});
    table.push_back({kAssignmentsProgram, Kind::Program});
    return table;
}

} // namespace

const QString &ModulePage(int n)
{
    return Numbered(kModulePages, n, "module page number");
}
const QString &GlossaryPage(int n)
{
    return Numbered(kGlossaryPages, n, "glossary page number");
}
const QString &AlbumPicture(int n)
{
    return Numbered(kAlbumPictures, n, "album picture number");
}
const QString &HoverPicture(int n)
{
    return Numbered(kHoverPictures, n, "hover picture number");
}

const std::vector<ContentFile> &ContentFiles()
{
    // A function-local static is built on the first call only, and C++11 makes that initialisation
    // thread-safe.
    static const std::vector<ContentFile> table = BuildTable();
    return table;
}

} // namespace content
