#pragma once
// Following the pages' references: every page of the table, and every page
// reached from one, is read for the files it makes the browser fetch or open;
// each such file is looked for as the course book looks for it.
#include "tools/coursebook_check/CourseCheck.h"

#include <QStringList>

#include <vector>

namespace check {

enum class LinkVerdict {
    FoundOtherCase, // the course book shows it; a web server, being case-sensitive, would not
    Missing,
    OutsideCourse, // the course book lets pages read files under the course folder only
    LeadsOutside,  // so through a link that leads out of it, too
};

struct LinkFinding {
    QString reference; // as written in the page
    int line = 0;
    LinkVerdict verdict = LinkVerdict::Missing;
    QString realName; // FoundOtherCase: the name on disk, relative to the course folder;
                      // LeadsOutside: which link leads out, and where to
};

struct PageLinks {
    QString page;       // relative to the course folder, as on disk
    int references = 0; // references to files (not to the web, not within the page)
    std::vector<LinkFinding> findings;
};

struct LinkReport {
    std::vector<PageLinks> pages; // every page read, in the order reached
    // The course folder's other symbolic links that lead out of it, which no
    // page names and no table entry reaches: a page's script can build any
    // name, so these are told too ("the link Task/notes leads to /etc/hostname").
    QStringList linksOut;
    int references = 0;
    int problems = 0; // missing or outside the course folder, and the links out
    int otherCase = 0;
};

// `results` are the table's verdicts: the pages found there are the start.
// The whole course folder is then searched for links that lead out of it.
LinkReport CheckPageLinks(const std::vector<Result> &results, const Environment &environment);

// "  line 12: picture\T1.JPG  found under another letter case as picture/t1.jpg"
QString FindingLine(const LinkFinding &finding);

} // namespace check
