#pragma once
// Starting the course's external programs (the test "Test\ATest" and the
// assignments "Zadani\Zadan") the way the modules menu's buttons do it:
// enter the program's folder, start the program there with that folder as its
// working directory, come back to the content root. Never through a shell;
// the started program is neither waited for nor watched.
#include <QString>
#include <QStringList>
#include <functional>

namespace tk {

// What to run: the program file and its arguments.
struct ProgramCommand {
    QString program; // absolute path; empty when nothing startable was found
    QStringList args;
};

// Finds the program a command line such as "Test\ATest" names, first in the
// course book's own folder, then under the content root. At each place:
// the name as written if it is an executable file, else the entry that matches
// it regardless of letter case, else "<name>.exe" (any case) run by `wine`
// when `wine` is on PATH. Nothing found gives an empty program.
ProgramCommand FindProgram(const QString &commandLine, const QString &ownDir,
                           const QString &contentRoot);

// Starts a program; true if it started. The default starts it detached.
using ProgramStarter = std::function<bool(const QString &program, const QStringList &args,
                                          const QString &workDir)>;
bool StartDetached(const QString &program, const QStringList &args, const QString &workDir);

// The button handler: remembers the current directory (the content root),
// enters `folder` under it (ChDir: throws EInOutError, nothing started),
// starts the program of `commandLine` with the entered folder as working
// directory, and changes back to the content root (throws the same way if
// that fails). A program that is missing or does not start shows nothing;
// the result only says whether it started, the menu does not look at it.
bool StartProgramIn(const QString &folder, const QString &commandLine);

// The same with the course book's own folder and the starter given (tests).
bool StartProgramIn(const QString &folder, const QString &commandLine, const QString &ownDir,
                    const ProgramStarter &starter);

} // namespace tk
