/*
 * Crawls the course's pages breadth first and judges each file reference they hold, then scans the
 * whole course folder for symbolic links that lead out of it. CheckPageLinks seeds a Crawl with
 * the table's usable pages; Run reads each queued page, and ReadLinks queues every further page it
 * finds, so Start and ReadLinks share the visited set and the queue. Each reference is judged in a
 * fixed order: outside the folder, through a link out, found as written, found by the course
 * book's case-blind mapping, else missing. LinkReport's counters grow as findings are made.
 */
#include "tools/coursebook_check/LinkCheck.h"

#include "tools/coursebook_check/PageLinks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <deque>

namespace check {
namespace {

bool IsPageName(const QString &path)
{
    return path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

bool IsUnder(const QString &root, const QString &path)
{
    // The added slash keeps a sibling such as /course2 from passing as inside /course; both paths
    // must be cleaned alike for this to hold.
    return path == root || path.startsWith(root + u'/');
}

QByteArray ReadPage(const QString &path)
{
    QFile file(path);
    // An unreadable or oversized page yields no text, so it is still listed but with no
    // references.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPageBytes)
        return QByteArray();
    return file.readAll();
}

class Crawl {
public:
    explicit Crawl(const Environment &environment)
        : env_(environment), root_(QDir::cleanPath(environment.contentRoot.Text()))
    {
    }

    // Each page is read once, however it is reached: by its canonical path,
    // so that a folder linked into itself does not lead on without end.
    void Start(const QString &path)
    {
        // Empty for a name that does not exist, which is then never queued. The queue keeps the
        // name as given, so the report shows the path by which the page was reached.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty() && !visited_.contains(canonical) && env_.canRead(tk::Path::FromText(path))) {
            visited_.insert(canonical);
            queue_.push_back(path);
        }
    }

    LinkReport Run()
    {
        // The queue grows while it is drained, since ReadLinks calls Start for each page it finds;
        // pages come out in the order reached.
        while (!queue_.empty()) {
            const QString page = queue_.front();
            queue_.pop_front();
            report_.pages.push_back(ReadLinks(page));
        }
        return report_;
    }

private:
    PageLinks ReadLinks(const QString &page)
    {
        // Only references to files are counted: ReferencedFile drops web links, in-page jumps and
        // empty values before any counter moves.
        PageLinks links{QDir(root_).relativeFilePath(page), 0, {}};
        const QString folder = QFileInfo(page).path();
        for (const PageReference &reference : ExtractReferences(DecodePage(ReadPage(page)))) {
            const std::optional<QString> file = ReferencedFile(reference.value);
            if (!file)
                continue;
            ++links.references;
            ++report_.references;
            // A reference starting with '/' is taken as a path on disk, anything else as relative
            // to the page's folder; cleaning resolves "..", so ../pic/T1.JPG from Task/a.htm gives
            // pic/T1.JPG, while ../../x escapes the folder.
            const QString target = QDir::cleanPath(file->startsWith(u'/') ? *file : folder + u'/' + *file);
            const QString relative = QDir(root_).relativeFilePath(target);
            LinkFinding finding{reference.value, reference.line, LinkVerdict::Missing, QString()};
            // Tested first: a target outside the folder needs no link or existence test.
            if (!IsUnder(root_, target)) {
                finding.verdict = LinkVerdict::OutsideCourse;
            } else if (const QString link = LeadsOutside(env_.contentRoot, relative); !link.isEmpty()) {
                finding.verdict = LinkVerdict::LeadsOutside;
                finding.realName = link;
            } else {
                // Exact name first, then the course book's matching regardless of letter case.
                const QString found = QFileInfo::exists(target) ? target : env_.contentRoot.Mapped(relative).Text();
                if (QFileInfo::exists(found)) {
                    // A page found either way is queued; Start drops it when it was already
                    // visited.
                    if (IsPageName(found) && QFileInfo(found).isFile())
                        Start(found);
                    // Found exactly as written: no finding is recorded, only the reference count
                    // grows.
                    if (found == target)
                        continue;
                    finding.verdict = LinkVerdict::FoundOtherCase;
                    finding.realName = QDir(root_).relativeFilePath(found);
                }
            }
            (finding.verdict == LinkVerdict::FoundOtherCase ? report_.otherCase : report_.problems) += 1;
            links.findings.push_back(finding);
        }
        return links;
    }

    // Held by reference: the Environment must outlive the Crawl.
    const Environment &env_;
    const QString root_;
    QSet<QString> visited_;
    std::deque<QString> queue_;
    LinkReport report_;
};

} // namespace

LinkReport CheckPageLinks(const std::vector<Result> &results, const Environment &environment)
{
    Crawl crawl(environment);
    // Pages the table marks as a problem are not crawled from; the literal goes through the course
    // book's mapping, so a page present under another letter case is still a start.
    for (const Result &result : results)
        if (result.file.kind == content::Kind::HtmlPage && !IsProblem(result.verdict))
            crawl.Start(environment.contentRoot.Mapped(result.file.literal).Text());
    LinkReport report = crawl.Run();

    // The table's own files were judged above (a program may well be a link
    // out of the folder: it is started, not read); links already told by the
    // table or a reference are not told again.
    QSet<QString> tableFiles;
    QSet<QString> told;
    for (const Result &result : results) {
        // Cleaned like the scanned entries so the comparison matches; table files are skipped in
        // the scan because the table already judged them.
        tableFiles.insert(QDir::cleanPath(environment.contentRoot.Mapped(result.file.literal).Text()));
        // The table result's detail is compared as text with what LeadsOutside returns for a link,
        // so a link told there is not listed again.
        if (result.verdict == Verdict::LeadsOutside)
            told.insert(result.detail);
    }
    for (const PageLinks &page : report.pages)
        for (const LinkFinding &finding : page.findings)
            if (finding.verdict == LinkVerdict::LeadsOutside)
                told.insert(finding.realName);
    // Links to folders are not entered: what lies beyond them is told by the link.
    const QString root = QDir::cleanPath(environment.contentRoot.Text());
    // Hidden entries are listed too, so a link whose name starts with a dot is still found.
    QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    QStringList linksOut;
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (!entry.isSymLink() || tableFiles.contains(QDir::cleanPath(entry.filePath())))
            continue;
        const QString link = LeadsOutside(environment.contentRoot, QDir(root).relativeFilePath(entry.filePath()));
        if (!link.isEmpty() && !told.contains(link))
            linksOut << link;
    }
    // Sorted so the listing does not depend on the order in which the folder is read.
    linksOut.sort();
    report.problems += int(linksOut.size());
    report.linksOut = linksOut;
    return report;
}

QString FindingLine(const LinkFinding &finding)
{
    QString verdict;
    switch (finding.verdict) {
    case LinkVerdict::FoundOtherCase:
        verdict = QStringLiteral("found under another letter case as ") + finding.realName;
        break;
    case LinkVerdict::Missing:
        verdict = QStringLiteral("MISSING");
        break;
    case LinkVerdict::OutsideCourse:
        verdict = QStringLiteral("OUTSIDE THE COURSE FOLDER");
        break;
    case LinkVerdict::LeadsOutside:
        verdict = QStringLiteral("LEADS OUTSIDE THE COURSE FOLDER: ") + finding.realName;
        break;
    }
    // Reference and verdict are filled in one arg call, so a percent sign in the reference, such
    // as %20, is never taken as a placeholder.
    return QStringLiteral("  line %1: %2  %3").arg(finding.line).arg(finding.reference, verdict);
}

} // namespace check
