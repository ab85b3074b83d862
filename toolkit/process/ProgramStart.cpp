#include "toolkit/process/ProgramStart.h"

#include "toolkit/process/CurrentDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tk {

namespace {

// The literals are written with Windows separators.
QString ToSlashes(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}

// base/relative, where a name that does not exist with its exact letter case
// is replaced by the entry of its folder that matches it regardless of case
// (content copied from Windows media keeps its mixed case). A name that
// matches nothing is kept as written, so the caller's check fails on it.
QString ResolveIgnoringCase(const QString &base, const QString &relative)
{
    QString path = base;
    const QStringList names = relative.split(u'/', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const QString exact = path + u'/' + name;
        if (QFileInfo::exists(exact)) {
            path = exact;
            continue;
        }
        const QStringList entries = QDir(path).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QString match;
        for (const QString &entry : entries) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        path = match.isEmpty() ? exact : path + u'/' + match;
    }
    return path;
}

bool IsExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// The program at one place, or an empty command.
ProgramCommand FindProgramAt(const QString &place, const QString &name)
{
    if (place.isEmpty())
        return {};
    const QString base = QDir::cleanPath(place);
    const QString native = QDir::cleanPath(ResolveIgnoringCase(base, name));
    if (IsExecutableFile(native))
        return {native, {}};
    const QString windows = QDir::cleanPath(ResolveIgnoringCase(base, name + QStringLiteral(".exe")));
    if (QFileInfo(windows).isFile()) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (!wine.isEmpty())
            return {wine, {windows}};
    }
    return {};
}

} // namespace

ProgramCommand FindProgram(const QString &commandLine, const QString &ownDir,
                           const QString &contentRoot)
{
    // The command line is the program's name alone ("Test\ATest").
    const QString name = ToSlashes(commandLine);
    ProgramCommand found = FindProgramAt(ownDir, name);
    if (found.program.isEmpty())
        found = FindProgramAt(contentRoot, name);
    return found;
}

bool StartDetached(const QString &program, const QStringList &args, const QString &workDir)
{
    // Executes the file directly (fork and exec), no shell in between.
    return QProcess::startDetached(program, args, workDir);
}

bool StartProgramIn(const QString &folder, const QString &commandLine)
{
    return StartProgramIn(folder, commandLine, QCoreApplication::applicationDirPath(),
                          StartDetached);
}

bool StartProgramIn(const QString &folder, const QString &commandLine, const QString &ownDir,
                    const ProgramStarter &starter)
{
    const QString contentRoot = GetCurrentDir();
    // Relative to the current directory, as the folder literal is meant.
    ChDir(ResolveIgnoringCase(QStringLiteral("."), ToSlashes(folder)));
    const QString enteredFolder = GetCurrentDir();

    bool started = false;
    const ProgramCommand command = FindProgram(commandLine, ownDir, contentRoot);
    if (!command.program.isEmpty())
        started = (starter ? starter : StartDetached)(command.program, command.args, enteredFolder);

    ChDir(contentRoot);
    return started;
}

} // namespace tk
