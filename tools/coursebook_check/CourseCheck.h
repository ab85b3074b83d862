#pragma once
// The content checker: walks the table of content files and tells, for each
// one, whether the course book will find and use it in the given course
// folder, judging it the way the course book does (the same path mapping,
// picture loader, media service and program search).
#include "content/ContentFiles.h"
#include "toolkit/paths/Path.h"
#include "tools/coursebook_check/VideoProbe.h"

#include <functional>
#include <vector>

namespace check {

enum class Verdict {
    Found,          // where the literal names it
    FoundOtherCase, // under another letter case: the course book finds it all the same
    Missing,
    NotAFile,   // a folder, a FIFO or a device where a file belongs
    NotAFolder, // a file where a folder belongs
    WrongFormat,
    Unreadable,
    Undecodable,      // the video does not play
    SoundUndecodable, // the video plays without its sound
    NotExecutable,
    NoWine,       // a Windows program and nothing to run it with
    LeadsOutside, // a link on the way leads out of the course folder: pages cannot read it
};

// Everything but the two "found" verdicts is an error a student would meet.
bool IsProblem(Verdict verdict);

struct Result {
    content::ContentFile file;
    Verdict verdict = Verdict::Missing;
    QString realName; // FoundOtherCase: the name on disk, relative to the course folder
    QString detail;
};

struct Environment {
    tk::Path contentRoot; // absolute: the folder the course book is started in
    tk::Path programDir;  // the course book's own folder, searched first for programs
    // Whether a file can be opened for reading, a folder entered.
    std::function<bool(const tk::Path &file)> canRead = CanReadOnDisk;
    std::function<VideoVerdict(const tk::Path &file)> probeVideo = [](const tk::Path &file) {
        return ProbeVideo(file);
    };

    static bool CanReadOnDisk(const tk::Path &file);
};

// What leads `literal` (a name below the course folder `root`) out of the
// folder, as the course book's pages find it: "the link Task/notes leads to
// /home/student/notes". Empty when the name stays inside, missing or not.
QString LeadsOutside(const tk::Path &root, const QString &literal);

Result CheckFile(const content::ContentFile &file, const Environment &environment);
std::vector<Result> CheckCourse(const Environment &environment);

// One line per file: the literal, then what was found.
QString ReportLine(const Result &result);
struct LinkReport;
// "31 pages, 4 JPEG pictures, ..., 212 references in 33 pages: N problems";
// a kind with problems is counted as "30 of 31 pages".
QString SummaryLine(const std::vector<Result> &results, const LinkReport &links);

} // namespace check
