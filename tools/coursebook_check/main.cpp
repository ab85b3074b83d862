// coursebook-check: tells a course author whether a course folder holds
// every file the course book needs, in a form the course book can use.
//
//   coursebook-check [--program-dir DIR] [FOLDER]
//
// FOLDER is the course folder (the course book's working directory),
// default the current directory. DIR is the course book's own folder, where
// the test and assignments programs are looked for first; default the folder
// this checker lies in, which is where the course book is installed.
// Every page is also read for the files it references (links, pictures,
// frames, style sheets, scripts, backgrounds, embedded objects); those that
// are missing, or found only under another letter case, are listed per page;
// then every other symbolic link of the folder that leads out of it.
// Exit code: 0 when a student would meet no error, 1 when something is
// missing or broken, 2 when the command line is wrong.
#include "toolkit/runtimedir/RuntimeDir.h"
#include "tools/coursebook_check/CourseCheck.h"
#include "tools/coursebook_check/LinkCheck.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    tk::PrepareRuntimeDir();
    // Nothing is shown: pictures and the video are decoded off screen, so the
    // checker runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("coursebook-check"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks that a course folder holds every page, picture, video and program of the "
                       "course book, in a form the course book can use."));
    parser.addHelpOption();
    const QCommandLineOption programDirOption(
        QStringLiteral("program-dir"),
        QStringLiteral("The course book's own folder, where the test and assignments programs are looked for "
                       "first (default: the folder of this checker)."),
        QStringLiteral("DIR"));
    parser.addOption(programDirOption);
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("The course folder (default: the current directory)."),
                                 QStringLiteral("[FOLDER]"));
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        err << "coursebook-check: only one course folder can be checked at a time\n";
        return 2;
    }

    const QString courseFolder = QDir(positional.isEmpty() ? QDir::currentPath() : positional.first()).absolutePath();
    const QString programDir = parser.isSet(programDirOption) ? QDir(parser.value(programDirOption)).absolutePath()
                                                              : QCoreApplication::applicationDirPath();
    if (!QFileInfo(courseFolder).isDir()) {
        err << "coursebook-check: " << courseFolder << " is not a folder\n";
        return 2;
    }
    check::Environment environment;
    environment.contentRoot = tk::Path::FromText(courseFolder);
    environment.programDir = tk::Path::FromText(programDir);

    out << "Course folder: " << courseFolder << '\n'
        << "Course book's folder (programs are looked for here first): " << programDir << '\n'
        << Qt::flush;
    std::vector<check::Result> results;
    for (const content::ContentFile &file : content::ContentFiles()) {
        results.push_back(check::CheckFile(file, environment));
        out << check::ReportLine(results.back()) << '\n' << Qt::flush;
    }

    // Per page, each referenced file that is missing or found only under
    // another letter case; pages whose references are all in order are not listed.
    const check::LinkReport links = check::CheckPageLinks(results, environment);
    for (const check::PageLinks &page : links.pages) {
        if (page.findings.empty())
            continue;
        out << "References of " << page.page << ":\n";
        for (const check::LinkFinding &finding : page.findings)
            out << check::FindingLine(finding) << '\n';
    }
    if (!links.linksOut.isEmpty()) {
        out << "Links that lead out of the course folder (pages read nothing through them):\n";
        for (const QString &link : links.linksOut)
            out << "  " << link << '\n';
    }
    out << check::SummaryLine(results, links) << '\n';

    if (links.problems > 0)
        return 1;
    for (const check::Result &result : results)
        if (check::IsProblem(result.verdict))
            return 1;
    return 0;
}
