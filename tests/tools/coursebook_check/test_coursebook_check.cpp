// coursebook-check against the sample course and broken copies of it: the
// line of the broken file, the count line and the exit code.
#include "tests/support/AviSoundFormat.h"
#include "tools/coursebook_check/CourseCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>

namespace {

using Mutation = std::function<void(const QString &course, const QString &bin)>;

// One checker run. When the process does not finish, RunChecker returns this default: exitCode
// stays -1 and lines stays empty, so the checks on it fail.
struct Run {
    int exitCode = -1;
    QStringList lines;

    // The line that reports `literal`, without the literal and its padding.
    QString Verdict(const QString &literal) const
    {
        // Takes the first line that starts with the literal followed by a space. For a line
        // "\Task\m3.htm    MISSING" and literal "\Task\m3.htm" it returns "MISSING". An empty
        // result means no line matched, and a startsWith test against a non-empty verdict then
        // fails.
        for (const QString &line : lines)
            if (line.startsWith(literal + u' '))
                return line.mid(literal.size()).trimmed();
        return QString();
    }
};

// Starts the CHECKER program with --program-dir and the course folder, and splits its standard
// output into non-empty lines. A non-null path replaces PATH for the child only; a null path
// leaves the inherited environment.
Run RunChecker(const QString &course, const QString &programDir, const QString &path = QString())
{
    QProcess process;
    if (!path.isNull()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), path);
        process.setProcessEnvironment(env);
    }
    process.start(QStringLiteral(CHECKER), {QStringLiteral("--program-dir"), programDir, course});
    // Two-minute limit; on timeout the default Run is returned.
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)};
}

// Copies each file to the same relative path under to, creating folders as needed, and returns
// false at the first failure. Only files are listed, so empty folders of the source are not
// recreated.
bool CopyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// Replaces the contents and sets the permissions explicitly: owner read and write, read for group
// and others, and execute for all three when executable. A copied program therefore gains or lacks
// the execute bit exactly as the row needs. A QVERIFY failure here only returns from this helper.
void Write(const QString &path, const QByteArray &data, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
    file.close();
    QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (executable)
        mode |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(file.setPermissions(mode));
}

// Returns an empty array when the file cannot be opened.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Cuts the file to size bytes, keeping only its start.
void Truncate(const QString &path, qint64 size)
{
    QVERIFY(QFile::resize(path, size));
}

void Rename(const QString &from, const QString &to)
{
    QVERIFY(QDir().rename(from, to));
}

} // namespace

// Registers Mutation so that a std::function can be a column of test data.
Q_DECLARE_METATYPE(Mutation)

class TestCoursebookCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sampleCourseHasNoProblems();
    void brokenCopies_data();
    void brokenCopies();
    void unreadableFilesAndFolders();
    void pageReferences_data();
    void pageReferences();
};

void TestCoursebookCheck::sampleCourseHasNoProblems()
{
    // The sample course as it is, with the built programs as the program folder.
    const Run run = RunChecker(QStringLiteral(SAMPLE_COURSE), QStringLiteral(BUILD_DIR));
    QCOMPARE(run.exitCode, 0);
    // Every entry of the content table must be reported as found.
    for (const content::ContentFile &file : content::ContentFiles())
        QVERIFY2(run.Verdict(file.literal).startsWith(QLatin1String("found")), qPrintable(file.literal));
    QCOMPARE(run.Verdict(content::kCourseVideo),
             QStringLiteral("found (AVI, 420x315, 20.0 s; picture: MPEG-4 part 2; sound: PCM 16-bit, 11025 Hz, mono)"));
    QCOMPARE(run.Verdict(content::kTestProgram),
             QStringLiteral("found (%1/Test/ATest)").arg(QStringLiteral(BUILD_DIR)));
    // No "References of" block appears: no page of the sample has a missing, outside or
    // case-differing reference.
    QVERIFY2(!run.lines.join(u'\n').contains(QLatin1String("References of")), qPrintable(run.lines.join(u'\n')));
    QVERIFY(run.lines.last().startsWith(
        QLatin1String("31 pages, 4 JPEG pictures, 16 BMP pictures, 1 video, 2 folders, 2 programs, ")));
    QVERIFY(run.lines.last().endsWith(QLatin1String(": 0 problems")));
}

void TestCoursebookCheck::brokenCopies_data()
{
    QTest::addColumn<Mutation>("mutate");
    QTest::addColumn<bool>("ownPrograms"); // the built stand-in programs in the course book's folder
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("verdict"); // what the line starts with
    QTest::addColumn<int>("exitCode");

    // Builds one data row, converting the verdict from UTF-8 so that non-ASCII text compares as
    // text.
    const auto row = [](const char *name, Mutation mutate, bool ownPrograms, const QString &literal,
                        const char *verdict, int exitCode) {
        QTest::newRow(name) << mutate << ownPrograms << literal << QString::fromUtf8(verdict) << exitCode;
    };
    using namespace content;

    row(
        "missing page", [](const QString &c, const QString &) { QVERIFY(QFile::remove(c + "/Task/m3.htm")); }, true,
        ModulePage(3), "MISSING", 1);
    // With the whole folder gone, the verdict names the missing folder rather than the file inside
    // it.
    row(
        "missing folder", [](const QString &c, const QString &) { QVERIFY(QDir(c + "/Web").removeRecursively()); },
        true, kPlayerPanelPicture, "MISSING: no folder Web", 1);
    row(
        "folder in place of a picture",
        [](const QString &c, const QString &) {
            QVERIFY(QFile::remove(c + "/Web/panel.bmp"));
            // A folder under the file's name exists as an entry but is not a file.
            QVERIFY(QDir().mkpath(c + "/Web/panel.bmp"));
        },
        true, kPlayerPanelPicture, "MISSING, NOT A FILE", 1);
    // A file found only under another letter case is no problem: the exit code is 0 and the
    // verdict names the real file.
    row(
        "file renamed in another case",
        [](const QString &c, const QString &) { Rename(c + "/picture/t2.jpg", c + "/picture/T2.JPG"); }, true,
        HoverPicture(2), "found under another letter case as picture/T2.JPG (JPEG, ", 0);
    row(
        "folder renamed in another case",
        [](const QString &c, const QString &) { Rename(c + "/Zadani", c + "/ZADANI"); }, true, kCourseVideo,
        "found under another letter case as ZADANI/Tourism420x315.avi (AVI, 420x315", 0);
    // The page is read as UTF-8, re-encoded to windows-1251 and written back; the checker reports
    // the encoding it found and exits with 0.
    row(
        "page in windows-1251",
        [](const QString &c, const QString &) {
            const QByteArray utf8 = Read(c + "/Task/seli.htm");
            QStringEncoder toCp1251("windows-1251");
            QVERIFY(toCp1251.isValid());
            Write(c + "/Task/seli.htm", toCp1251(QString::fromUtf8(utf8)));
        },
        true, kGoalsPage, "found (HTML, windows-1251)", 0);
    row(
        "page without tags",
        [](const QString &c, const QString &) { Write(c + "/Task/help.htm", "Just some notes.\n"); }, true, kHelpPage,
        "WRONG FORMAT: not an HTML page: text without", 1);
    row(
        "picture that only the signature check would pass",
        [](const QString &c, const QString &) {
            // A JPEG-like start followed by filler. Per the row's name it would pass a signature
            // test, but decoding it fails with a libjpeg error number.
            Write(c + "/picture/t4.jpg", QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(60, 'x'));
        },
        true, HoverPicture(4), "WRONG FORMAT: the course book cannot load this JPEG picture: JPEG error #", 1);
    row(
        "picture as a page",
        [](const QString &c, const QString &) {
            QVERIFY(QFile::remove(c + "/Task/AvtKoll.htm"));
            // A BMP picture copied under the page's .htm name.
            QVERIFY(QFile::copy(c + "/picture/1.bmp", c + "/Task/AvtKoll.htm"));
        },
        true, kAuthorsPage, "WRONG FORMAT: not an HTML page: the file holds a BMP picture", 1);
    row(
        "page that is a FIFO",
        [](const QString &c, const QString &) {
            QVERIFY(QFile::remove(c + "/Task/m4.htm"));
            // A named pipe in place of the page; it is reported as no regular file.
            QCOMPARE(::mkfifo(QFile::encodeName(c + "/Task/m4.htm").constData(), 0600), 0);
        },
        true, ModulePage(4), "MISSING, NOT A FILE: Task/m4.htm is no regular file", 1);
    row(
        "page that is a link out of the course",
        [](const QString &c, const QString &) {
            // The outside page is written next to the course folder, inside the temporary folder,
            // and m3.htm becomes a symbolic link to it.
            Write(c + "/../outside.htm", "<html><body>not of the course</body></html>\n");
            QVERIFY(QFile::remove(c + "/Task/m3.htm"));
            QVERIFY(QFile::link(c + "/../outside.htm", c + "/Task/m3.htm"));
        },
        true, ModulePage(3), "LEADS OUTSIDE THE COURSE FOLDER: the link Task/m3.htm leads to /", 1);
    row(
        "text named .bmp", [](const QString &c, const QString &) { Write(c + "/picture/7.bmp", "hello\n"); }, true,
        AlbumPicture(7), "WRONG FORMAT: not a BMP picture: the file holds text", 1);
    row(
        "bitmap named .jpg",
        [](const QString &c, const QString &) {
            QVERIFY(QFile::remove(c + "/picture/t3.jpg"));
            QVERIFY(QFile::copy(c + "/picture/1.bmp", c + "/picture/t3.jpg"));
        },
        true, HoverPicture(3), "WRONG FORMAT: not a JPEG picture: the file holds a BMP picture", 1);
    // Cut to 100 bytes: the checker reports the loader's own message.
    row(
        "truncated bitmap", [](const QString &c, const QString &) { Truncate(c + "/picture/12.bmp", 100); }, true,
        AlbumPicture(12), "WRONG FORMAT: the course book cannot load this BMP picture: Bitmap image is not valid", 1);
    row(
        "text named .avi",
        [](const QString &c, const QString &) { Write(c + "/Zadani/Tourism420x315.avi", "video\n"); }, true,
        kCourseVideo, "WRONG FORMAT: not an AVI video: the file holds text", 1);
    // Cut to 2048 bytes, so the file keeps the start of the AVI but not the rest.
    row(
        "truncated video", [](const QString &c, const QString &) { Truncate(c + "/Zadani/Tourism420x315.avi", 2048); },
        true, kCourseVideo, "VIDEO CANNOT BE DECODED", 1);
    // Rewrites the sound format code in the AVI. The expected verdict repeats the same code and
    // still describes the picture, which plays without sound.
    row(
        "video whose sound has no decoder",
        [](const QString &c, const QString &) { QVERIFY(SetAviSoundFormat(c + "/Zadani/Tourism420x315.avi", 0x4321)); },
        true, kCourseVideo,
        "SOUND CANNOT BE DECODED: the picture plays without it (420x315, 20.0 s; picture: MPEG-4 part 2; "
        "sound: format 0x4321, 11025 Hz, mono)",
        1);
    // The Test program folder is replaced by a plain file.
    row(
        "file in place of a program folder",
        [](const QString &c, const QString &) {
            QVERIFY(QDir(c + "/Test").removeRecursively());
            Write(c + "/Test", "not a folder\n");
        },
        true, kTestFolder, "NOT A FOLDER", 1);
    // No change to the course. The program folder is the empty one and PATH holds only the empty
    // bin, so ATest is found nowhere.
    row(
        "missing program", [](const QString &, const QString &) {}, false, kTestProgram, "MISSING: looked in", 1);
    row(
        "program in the course folder",
        [](const QString &c, const QString &) {
            // ATest is copied into the course's Test folder with the execute bits set, and is
            // found there.
            Write(c + "/Test/ATest", Read(QStringLiteral(BUILD_DIR "/Test/ATest")), true);
        },
        false, kTestProgram, "found (", 1); // Zadani\Zadan is still missing
    row(
        "non-executable program",
        [](const QString &c, const QString &) {
            // Zadan is copied without the execute bits.
            Write(c + "/Zadani/Zadan", Read(QStringLiteral(BUILD_DIR "/Zadani/Zadan")), false);
        },
        false, kAssignmentsProgram, "NOT EXECUTABLE", 1);
    // A file starting with "MZ" named ATest.exe, with no wine on PATH because bin is empty.
    row(
        "Windows program, no wine", [](const QString &c, const QString &) { Write(c + "/Test/ATest.exe", "MZ"); },
        false, kTestProgram, "CANNOT BE STARTED: Windows program", 1);
    row(
        "Windows program, wine present",
        [](const QString &c, const QString &bin) {
            Write(c + "/Test/ATest.exe", "MZ");
            // An executable shell script named wine in bin is enough for the checker to report the
            // program as startable. The exit code is still 1 because ownPrograms is false and
            // Zadan is missing.
            Write(bin + "/wine", "#!/bin/sh\n", true);
        },
        false, kTestProgram, "found (Windows program ", 1);
}

void TestCoursebookCheck::brokenCopies()
{
    QFETCH(Mutation, mutate);
    QFETCH(bool, ownPrograms);
    QFETCH(QString, literal);
    QFETCH(QString, verdict);
    QFETCH(int, exitCode);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString course = temp.filePath(QStringLiteral("course"));
    const QString bin = temp.filePath(QStringLiteral("bin")); // PATH: only what a row puts there
    // An empty folder used as the program folder by rows that set ownPrograms to false.
    const QString emptyOwnDir = temp.filePath(QStringLiteral("own"));
    QVERIFY(CopyTree(QStringLiteral(SAMPLE_COURSE), course));
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(emptyOwnDir));
    mutate(course, bin);
    // A failed QVERIFY inside the mutation only returns from the lambda; the check here keeps the
    // checker from running on a half-made copy.
    if (QTest::currentTestFailed())
        return;

    // bin becomes the whole PATH, so only the programs a row writes there can be found.
    const Run run = RunChecker(course, ownPrograms ? QStringLiteral(BUILD_DIR) : emptyOwnDir, bin);
    QVERIFY2(run.Verdict(literal).startsWith(verdict), qPrintable(run.lines.join(u'\n')));
    QCOMPARE(run.exitCode, exitCode);
    // " problem" matches both "1 problem" and "N problems".
    QVERIFY(run.lines.last().contains(exitCode == 0 ? QLatin1String(": 0 problems") : QLatin1String(" problem")));
}

// Root reads everything, so the access test is replaced here, as the
// checker allows.
void TestCoursebookCheck::unreadableFilesAndFolders()
{
    // Runs CheckCourse in this process on an Environment instead of starting the executable, so
    // the hooks below can be replaced.
    check::Environment environment;
    environment.contentRoot = tk::Path(SAMPLE_COURSE);
    environment.programDir = tk::Path(BUILD_DIR);
    // Refuses exactly the page m2.htm and the Zadani folder; everything else reads as readable.
    environment.canRead = [](const tk::Path &file) {
        return !file.Bytes().endsWith("/Task/m2.htm") && !file.Bytes().endsWith("/Zadani");
    };
    // Every video probe succeeds, so the result does not depend on decoding the course video.
    environment.probeVideo = [](const tk::Path &) {
        return check::VideoVerdict{true, QStringLiteral("probed"), QString()};
    };

    QStringList problems;
    // Only problem verdicts are kept; simplified() collapses the table padding to single spaces.
    for (const check::Result &result : check::CheckCourse(environment))
        if (check::IsProblem(result.verdict))
            problems << check::ReportLine(result).simplified();
    // Exactly these two lines: nothing inside the unreadable Zadani folder adds another problem.
    QCOMPARE(problems,
             (QStringList{QStringLiteral("\\Task\\m2.htm UNREADABLE: Task/m2.htm cannot be opened for reading"),
                          QStringLiteral("Zadani UNREADABLE: Zadani cannot be entered; the button shows "
                                         "\"File access denied.\"")}));
}

void TestCoursebookCheck::pageReferences_data()
{
    QTest::addColumn<Mutation>("mutate");
    QTest::addColumn<QStringList>("report");  // the lines between the table's lines and the summary
    QTest::addColumn<QStringList>("summary"); // parts of the summary line
    QTest::addColumn<int>("exitCode");

    // One page with a reference of every kind: Windows separators, other
    // letter case, percent-escapes, character references, query and fragment;
    // links that are not files; a commented link and one in a script.
    const QByteArray everyKind = R"(<html><head><link rel="stylesheet" href="STYLE.CSS">
<script src="..\Task\missing.js"></script></head>
<body background="..\PICTURE\1.bmp">
<a href="#top">top</a> <a href="http://example.org/x.htm">web</a> <a href="mailto:a@b.c">mail</a>
<a href="Seli.htm#goals">goals</a> <a href=M3.HTM?x=1&amp;y=2>m3</a>
<img src="..\picture\T1.jpg"> <img src='../picture/none.jpg'> <img src="../picture/t2.jpg">
<frame src="m2.htm"> <iframe src="Sub%20Page.htm"></iframe>
<embed src="../Zadani/tourism420x315.AVI"> <object data="clip.swf"><param name="Movie" value="Film.swf"></object>
<a href="../../outside.htm">out</a>
<!-- <img src="commented.jpg"> -->
<script>document.write('<a href="scripted.htm">');</script>
</body></html>
)";
    // Line numbers count from the page's first line. Fragment and query are dropped for the lookup
    // but shown as written, "&amp;" is shown decoded, and "%20" is resolved to a space. The #top,
    // http, mailto, commented and scripted links are not listed. Six are missing or outside
    // (missing.js, none.jpg, clip.swf, Film.swf, outside.htm and NOWHERE.htm), and seven are found
    // under another letter case.
    QTest::newRow("every kind of reference")
        << Mutation([everyKind](const QString &c, const QString &) {
               Write(c + "/Task/help.htm", everyKind);
               // The file name contains a space and is reached through Sub%20Page.htm; its own
               // missing link gives a second References block.
               Write(c + "/Task/sub page.htm", "<html><body>\n<a href=\"NOWHERE.htm\">x</a></body></html>\n");
           })
        << QStringList{QStringLiteral("References of Task/help.htm:"),
                       QStringLiteral("  line 1: STYLE.CSS  found under another letter case as Task/style.css"),
                       QStringLiteral("  line 2: ..\\Task\\missing.js  MISSING"),
                       QStringLiteral("  line 3: ..\\PICTURE\\1.bmp  found under another letter case as picture/1.bmp"),
                       QStringLiteral("  line 5: Seli.htm#goals  found under another letter case as Task/seli.htm"),
                       QStringLiteral("  line 5: M3.HTM?x=1&y=2  found under another letter case as Task/m3.htm"),
                       QStringLiteral(
                           "  line 6: ..\\picture\\T1.jpg  found under another letter case as picture/t1.jpg"),
                       QStringLiteral("  line 6: ../picture/none.jpg  MISSING"),
                       QStringLiteral("  line 7: Sub%20Page.htm  found under another letter case as Task/sub page.htm"),
                       QStringLiteral("  line 8: ../Zadani/tourism420x315.AVI  found under another letter case as "
                                      "Zadani/Tourism420x315.avi"),
                       QStringLiteral("  line 8: clip.swf  MISSING"),
                       QStringLiteral("  line 8: Film.swf  MISSING"),
                       QStringLiteral("  line 9: ../../outside.htm  OUTSIDE THE COURSE FOLDER"),
                       QStringLiteral("References of Task/sub page.htm:"),
                       QStringLiteral("  line 2: NOWHERE.htm  MISSING")}
        << QStringList{QStringLiteral("31 pages, "), QStringLiteral(": 6 problems (7 found under another letter case)")}
        << 1;
    // Another letter case only: the course book shows everything, so no error.
    QTest::newRow("other letter case only")
        << Mutation([](const QString &c, const QString &) { Rename(c + "/Task/style.css", c + "/Task/Style.CSS"); })
        << QStringList{QStringLiteral("References of Task/O_kUR.htm:"),
                       QStringLiteral("  line 6: style.css  found under another letter case as Task/Style.CSS")}
        << QStringList{QStringLiteral(": 0 problems (")} << 0;
    // A folder linked into itself: each page is read once, however it is reached.
    QTest::newRow("folder linked into itself") << Mutation([](const QString &c, const QString &) {
        // "again" is a link to Task itself, so again/help.htm is help.htm reached by another path;
        // it is read once and gives no report lines.
        QVERIFY(QFile::link(QStringLiteral("."), c + "/Task/again"));
        Write(c + "/Task/help.htm", "<html><body><a href=\"again/help.htm\">again</a></body></html>\n");
    }) << QStringList{} << QStringList{QStringLiteral(": 0 problems")}
                                               << 0;
    // Links out of the course folder, reached by name and regardless of
    // letter case, and those no page names (a script can build any name),
    // each told once; a link that stays inside, relative or absolute, is no problem.
    QTest::newRow("links leading out of the course")
        << Mutation([](const QString &c, const QString &) {
               // notes and all are named by help.htm (all as ALL, by another letter case); key and
               // deep/up are named by no page. That makes 4 problems. alias.css and absolute.css
               // stay inside the course, one by a relative link and one by an absolute one, and
               // count for nothing.
               QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), c + "/Task/notes"));
               QVERIFY(QFile::link(QStringLiteral("/"), c + "/Task/all"));
               QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), c + "/Task/key"));
               QVERIFY(QDir(c).mkpath(QStringLiteral("picture/deep")));
               QVERIFY(QFile::link(QStringLiteral("../../.."), c + "/picture/deep/up"));
               QVERIFY(QFile::link(QStringLiteral("style.css"), c + "/Task/alias.css"));
               QVERIFY(QFile::link(QFileInfo(c).canonicalFilePath() + "/Task/style.css", c + "/Task/absolute.css"));
               Write(c + "/Task/help.htm",
                     "<html><head><link rel=stylesheet href=\"alias.css\"><link rel=stylesheet href=\"absolute.css\">"
                     "</head><body>\n<a href=\"notes\">n</a>\n"
                     "<img src=\"ALL\\etc\\x.png\"></body></html>\n");
           })
        << QStringList{QStringLiteral("References of Task/help.htm:"),
                       QStringLiteral("  line 2: notes  LEADS OUTSIDE THE COURSE FOLDER: the link Task/notes leads to "
                                      "/etc/hostname"),
                       QStringLiteral("  line 3: ALL\\etc\\x.png  LEADS OUTSIDE THE COURSE FOLDER: the link Task/all "
                                      "leads to /"),
                       QStringLiteral("Links that lead out of the course folder (pages read nothing through them):"),
                       QStringLiteral("  the link Task/key leads to /etc/passwd"),
                       QStringLiteral("  the link picture/deep/up leads to /")}
        << QStringList{QStringLiteral(": 4 problems")} << 1;
    // A folder of the table that is a link out: its picture's line tells it, the folder's links do not again.
    QTest::newRow("table folder leading out") << Mutation([](const QString &c, const QString &) {
        // Web is moved out beside the course and linked back. Only the panel picture's line
        // reports it, giving 1 problem.
        QVERIFY(QDir(c).rename(QStringLiteral("Web"), QStringLiteral("../outside-web")));
        QVERIFY(QFile::link(c + "/../outside-web", c + "/Web"));
    }) << QStringList{} << QStringList{QStringLiteral(": 1 problem")}
                                              << 1;
    // A missing page of the table: counted as missing, and listed under the pages that link to it.
    QTest::newRow("missing page") << Mutation([](const QString &c, const QString &) {
        // With m3.htm removed the summary counts 30 of 31 pages, and m2.htm's references list the
        // missing page.
        QVERIFY(QFile::remove(c + "/Task/m3.htm"));
    }) << QStringList{QStringLiteral("References of Task/m2.htm:")}
                                  << QStringList{QStringLiteral("30 of 31 pages, 4 JPEG pictures, "),
                                                 QStringLiteral(" problems")}
                                  << 1;
}

void TestCoursebookCheck::pageReferences()
{
    QFETCH(Mutation, mutate);
    QFETCH(QStringList, report);
    QFETCH(QStringList, summary);
    QFETCH(int, exitCode);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString course = temp.filePath(QStringLiteral("course"));
    QVERIFY(CopyTree(QStringLiteral(SAMPLE_COURSE), course));
    // A null path keeps the inherited PATH in RunChecker.
    mutate(course, QString());
    if (QTest::currentTestFailed())
        return;

    const Run run = RunChecker(course, QStringLiteral(BUILD_DIR));
    // Two heading lines, then one table line per content file. links is what follows, up to but
    // not including the summary line.
    const int tableEnd = 2 + int(content::ContentFiles().size()); // two heading lines, then the table
    QVERIFY(run.lines.size() > tableEnd);
    const QStringList links = run.lines.mid(tableEnd, run.lines.size() - tableEnd - 1);
    // The expected lines must appear as one contiguous block inside links. Because the match is by
    // substring, the block's last line only has to begin the actual line, as with "leads to /".
    QVERIFY2(links.join(u'\n').contains(report.join(u'\n')), qPrintable(links.join(u'\n')));
    for (const QString &part : summary)
        QVERIFY2(run.lines.last().contains(part), qPrintable(run.lines.last()));
    QCOMPARE(run.exitCode, exitCode);
}

// Runs without a GUI application.
QTEST_GUILESS_MAIN(TestCoursebookCheck)
#include "test_coursebook_check.moc"
