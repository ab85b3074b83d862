/*
 * Checks every file the course book names against the content folder and turns the results into
 * report lines. CheckCourse runs CheckFile over content::ContentFiles(), and CheckFile dispatches
 * on kind. Folders and programs have their own checks; every other kind goes through
 * CheckContentFile. That function checks, in order, for a link leading outside the root, a missing
 * path, a folder or special file, an unreadable file and a wrong format, and for videos,
 * undecodable picture or sound. Readability and video probing go through the Environment's canRead
 * and probeVideo. ReportLine and SummaryLine format the results, and SummaryLine adds the problem
 * counts from a LinkReport.
 */
#include "tools/coursebook_check/CourseCheck.h"

#include "toolkit/paths/Beneath.h"
#include "toolkit/process/ProgramStart.h"
#include "tools/coursebook_check/FileFormat.h"
#include "tools/coursebook_check/LinkCheck.h"
#include "tools/coursebook_check/PageLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace check {
namespace {

using content::ContentFile;
using content::Kind;

// Backslashes become slashes so a literal can be joined to a folder path.
QString Slashed(const QString &literal)
{
    return QString(literal).replace(u'\\', u'/');
}

// The path as the literal writes it, without any letter case matching.
QString ExactPath(const QString &root, const QString &literal)
{
    // Compared with the mapped path in Found: any difference means the name was matched under
    // another letter case.
    return QDir::cleanPath(root + u'/' + Slashed(literal));
}

QString ShownPath(const QString &root, const QString &path)
{
    // Relative to the root when the path lies under it; otherwise the full path, so nothing is
    // shown as "../…".
    const QString relative = QDir(root).relativeFilePath(path);
    return relative.startsWith(QLatin1String("..")) ? path : relative;
}

// Which part of a missing path is missing: the first folder that is not
// there, or the file itself.
QString MissingPart(const QString &root, const QString &mapped)
{
    // Walks every component but the last. If every folder exists, the result is empty, meaning the
    // file itself is missing; for example, "a/b/c.htm" without b gives "no folder a/b".
    const QStringList parts = ShownPath(root, mapped).split(u'/');
    QString prefix = root;
    for (int i = 0; i < parts.size() - 1; ++i) {
        prefix += u'/' + parts[i];
        if (!QFileInfo(prefix).isDir())
            return QStringLiteral("no folder ") + ShownPath(root, prefix);
    }
    return QString();
}

QByteArray ReadStart(const QString &path, qint64 bytes)
{
    QFile file(path);
    // At most bytes bytes; empty when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

Result Found(const ContentFile &file, const QString &root, const QString &literalPath, const QString &realPath)
{
    Result result{file, Verdict::Found, QString(), QString()};
    // A mapped path that differs from the literal one is still found, but reported with its real
    // name.
    if (realPath != literalPath) {
        result.verdict = Verdict::FoundOtherCase;
        result.realName = ShownPath(root, realPath);
    }
    return result;
}

// Pages, pictures and the video: all three path forms map the literal under
// the content root (the video player's start directory is the root at start).
Result CheckContentFile(const ContentFile &file, const Environment &env)
{
    // Runs before any existence test, so a link out of the root is reported as such rather than as
    // whatever lies beyond it.
    const QString outside = LeadsOutside(env.contentRoot, file.literal);
    if (!outside.isEmpty())
        return {file, Verdict::LeadsOutside, QString(), outside};
    const QString root = env.contentRoot.Text();
    const tk::Path mapped = env.contentRoot.Mapped(file.literal);
    const QString local = mapped.Text();
    const QFileInfo info(local);
    if (!info.exists())
        return {file, Verdict::Missing, QString(), MissingPart(root, local)};
    if (info.isDir())
        return {file, Verdict::NotAFile, QString(), QStringLiteral("%1 is a folder").arg(ShownPath(root, local))};
    // A FIFO would hold the checker as it would hold the student; a device
    // never ends. The course book reads neither.
    if (!info.isFile())
        return {file, Verdict::NotAFile, QString(),
                QStringLiteral("%1 is no regular file (a FIFO or a device)").arg(ShownPath(root, local))};

    // Found gives Found or FoundOtherCase; the checks below may still downgrade it.
    Result result = Found(file, root, ExactPath(root, file.literal), local);
    if (!env.canRead(mapped)) {
        result.verdict = Verdict::Unreadable;
        result.detail = QStringLiteral("%1 cannot be opened for reading").arg(ShownPath(root, local));
        return result;
    }

    FormatVerdict format;
    switch (file.kind) {
    case Kind::HtmlPage:
        // Only the first kMaxPageBytes are read and judged.
        format = CheckHtml(ReadStart(local, kMaxPageBytes));
        break;
    case Kind::JpegPicture:
        // The last argument is true for JPEG and false for BMP.
        format = CheckPicture(mapped, file.literal, true);
        break;
    case Kind::BmpPicture:
        format = CheckPicture(mapped, file.literal, false);
        break;
    case Kind::AviVideo:
        // Only the first 64 bytes are needed to check the AVI header.
        format = CheckAviHeader(ReadStart(local, 64));
        break;
    case Kind::Folder:
    case Kind::Program:
        break;
    }
    if (!format.ok) {
        result.verdict = Verdict::WrongFormat;
        result.detail = format.detail;
        return result;
    }
    // A file that passes keeps the format detail, shown in parentheses by ReportLine.
    result.detail = format.detail;
    if (file.kind == Kind::AviVideo) {
        const VideoVerdict video = env.probeVideo(mapped);
        if (!video.decodes) {
            result.verdict = Verdict::Undecodable;
            result.detail = video.detail + QStringLiteral(" (%1)").arg(video.streams);
        } else if (!video.soundDecodes) {
            result.verdict = Verdict::SoundUndecodable;
            result.detail = QStringLiteral("the picture plays without it (%1; %2)").arg(video.detail, video.streams);
        } else {
            // A fully decodable video joins the format detail, the decoder detail and the streams.
            result.detail = format.detail + QStringLiteral(", ") + video.detail + QStringLiteral("; ") + video.streams;
        }
    }
    return result;
}

// The folder the modules menu enters before starting a program.
Result CheckFolder(const ContentFile &file, const Environment &env)
{
    const QString root = env.contentRoot.Text();
    const tk::Path mapped = env.contentRoot.Mapped(file.literal);
    const QString local = mapped.Text();
    const QFileInfo info(local);
    // Folder messages describe what the modules menu button shows for each fault.
    if (!info.exists())
        return {file, Verdict::Missing, QString(), QStringLiteral("the button shows \"File not found.\"")};
    if (!info.isDir())
        return {file, Verdict::NotAFolder, QString(),
                QStringLiteral("%1 is a file; the button shows \"I/O error 267.\"").arg(ShownPath(root, local))};
    Result result = Found(file, root, ExactPath(root, file.literal), local);
    if (!env.canRead(mapped)) {
        result.verdict = Verdict::Unreadable;
        result.detail = QStringLiteral("%1 cannot be entered; the button shows \"File access denied.\"")
                            .arg(ShownPath(root, local));
    }
    return result;
}

// The program, searched as the modules menu searches it: the course book's
// own folder first, then the course folder.
Result CheckProgram(const ContentFile &file, const Environment &env)
{
    const QString root = env.contentRoot.Text();
    const tk::ProgramCommand command = tk::FindProgram(file.literal, env.programDir, env.contentRoot);
    if (!command.program.IsEmpty()) {
        const QString program = command.program.Text();
        // A non-empty argument list means the program is started through another program; its
        // first argument is the Windows program.
        if (!command.args.isEmpty()) // run by wine
            return {file, Verdict::Found, QString(),
                    QStringLiteral("Windows program %1, run by %2").arg(command.args.first().Text(), program)};
        const QString ownDir = QDir::cleanPath(env.programDir.Text());
        // Picks the folder the program was found under, so the case comparison in Found uses the
        // right base.
        const QString place = program.startsWith(ownDir + u'/') ? ownDir : root;
        Result result = Found(file, root, ExactPath(place, file.literal), program);
        result.detail = program;
        return result;
    }

    // Nothing startable: say what stands in the way at each place.
    QStringList places;
    // Checks the program folder before the content root and skips an empty one. The first place
    // with a plain file or a .exe decides the verdict.
    for (const tk::Path &place : {env.programDir, env.contentRoot}) {
        if (place.IsEmpty())
            continue;
        const QString native = place.Mapped(file.literal).Text();
        if (QFileInfo(native).isFile())
            return {file, Verdict::NotExecutable, QString(), native + QStringLiteral(" is not executable")};
        const QString windows = place.Mapped(file.literal + QStringLiteral(".exe")).Text();
        if (QFileInfo(windows).isFile())
            return {file, Verdict::NoWine, QString(),
                    QStringLiteral("Windows program %1, but wine is not installed").arg(windows)};
        // Only places where nothing was found are listed in the "looked in" message.
        places << QDir::cleanPath(place.Text());
    }
    return {file, Verdict::Missing, QString(),
            QStringLiteral("looked in %1; the button does nothing").arg(places.join(QStringLiteral(" and ")))};
}

QString VerdictText(const Result &result)
{
    switch (result.verdict) {
    case Verdict::Found:
        return QStringLiteral("found");
    case Verdict::FoundOtherCase:
        return QStringLiteral("found under another letter case as ") + result.realName;
    case Verdict::Missing:
        return QStringLiteral("MISSING");
    case Verdict::NotAFile:
        return QStringLiteral("MISSING, NOT A FILE");
    case Verdict::NotAFolder:
        return QStringLiteral("NOT A FOLDER");
    case Verdict::WrongFormat:
        return QStringLiteral("WRONG FORMAT");
    case Verdict::Unreadable:
        return QStringLiteral("UNREADABLE");
    case Verdict::Undecodable:
        return QStringLiteral("VIDEO CANNOT BE DECODED");
    case Verdict::SoundUndecodable:
        return QStringLiteral("SOUND CANNOT BE DECODED");
    case Verdict::NotExecutable:
        return QStringLiteral("NOT EXECUTABLE");
    case Verdict::NoWine:
        return QStringLiteral("CANNOT BE STARTED");
    case Verdict::LeadsOutside:
        return QStringLiteral("LEADS OUTSIDE THE COURSE FOLDER");
    }
    return QString();
}

} // namespace

// A folder needs both read and search permission to be entered; a file needs only to open for
// reading.
bool Environment::CanReadOnDisk(const tk::Path &file)
{
    if (QFileInfo(file.Text()).isDir())
        return ::access(file.Bytes().constData(), R_OK | X_OK) == 0;
    QFile opened(file.Text());
    return opened.open(QIODevice::ReadOnly);
}

QString LeadsOutside(const tk::Path &root, const QString &literal)
{
    // An O_PATH handle on the root. If it cannot be opened, the result is empty, which counts as
    // not leading outside.
    const int folder = ::open(root.Bytes().constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return QString();
    // The mapping stops at the name that leads out, which then cannot be opened.
    const tk::Path mapped = tk::Path::MappedBeneath(folder, literal);
    const int fd = tk::OpenBeneath(folder, mapped, O_PATH);
    // Only a failure with EXDEV counts as leading outside; any other failure is left to the later
    // checks.
    const bool outside = fd < 0 && errno == EXDEV;
    if (fd >= 0)
        ::close(fd);
    ::close(folder);
    if (!outside)
        return QString();
    const QString link = mapped.Text();
    // Names the offending link relative to the root, together with its target.
    return QStringLiteral("the link %1 leads to %2").arg(link, QFileInfo(root.Text() + u'/' + link).symLinkTarget());
}

// Finding a file under another letter case is not counted as a problem.
bool IsProblem(Verdict verdict)
{
    return verdict != Verdict::Found && verdict != Verdict::FoundOtherCase;
}

Result CheckFile(const ContentFile &file, const Environment &environment)
{
    switch (file.kind) {
    case Kind::Folder:
        return CheckFolder(file, environment);
    case Kind::Program:
        return CheckProgram(file, environment);
    default:
        return CheckContentFile(file, environment);
    }
}

std::vector<Result> CheckCourse(const Environment &environment)
{
    std::vector<Result> results;
    for (const ContentFile &file : content::ContentFiles())
        results.push_back(CheckFile(file, environment));
    return results;
}

QString ReportLine(const Result &result)
{
    // The literal is padded to 28 columns. Problems read "name VERDICT: detail"; other results
    // read "name found (detail)".
    QString line = result.file.literal.leftJustified(28) + u' ' + VerdictText(result);
    if (!result.detail.isEmpty())
        line += (IsProblem(result.verdict) ? QStringLiteral(": ") : QStringLiteral(" (")) + result.detail
            + (IsProblem(result.verdict) ? QString() : QStringLiteral(")"));
    return line;
}

QString SummaryLine(const std::vector<Result> &results, const LinkReport &links)
{
    // Indexed by int(Kind), one slot for each kind listed in the summary below.
    int counts[6] = {};
    int usable[6] = {};
    // Link problems and other-case links from the page scan are added to the file totals.
    int problems = links.problems;
    int otherCase = links.otherCase;
    for (const Result &result : results) {
        ++counts[int(result.file.kind)];
        usable[int(result.file.kind)] += IsProblem(result.verdict) ? 0 : 1;
        problems += IsProblem(result.verdict) ? 1 : 0;
        otherCase += result.verdict == Verdict::FoundOtherCase ? 1 : 0;
    }
    const auto count = [](int n, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    const auto kind = [&](Kind k, const char *one, const char *many) {
        const int n = counts[int(k)];
        // Shows "3 of 4 pages" when some files of that kind have problems, or just "4 pages" when
        // all are usable.
        return usable[int(k)] == n ? count(n, one, many)
                                   : QStringLiteral("%1 of %2").arg(usable[int(k)]).arg(count(n, one, many));
    };
    QString line = QStringList{kind(Kind::HtmlPage, "page", "pages"),
                               kind(Kind::JpegPicture, "JPEG picture", "JPEG pictures"),
                               kind(Kind::BmpPicture, "BMP picture", "BMP pictures"),
                               kind(Kind::AviVideo, "video", "videos"),
                               kind(Kind::Folder, "folder", "folders"),
                               kind(Kind::Program, "program", "programs"),
                               count(links.references, "reference", "references") + QStringLiteral(" in ")
                                   + count(int(links.pages.size()), "page", "pages")}
                       .join(QStringLiteral(", "))
        + QStringLiteral(": ") + count(problems, "problem", "problems");
    // Other-case finds are also counted in the problem total only when they come from links.
    if (otherCase > 0)
        line += QStringLiteral(" (%1 found under another letter case)").arg(otherCase);
    return line;
}

} // namespace check
