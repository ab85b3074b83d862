#pragma once
// Starting the course's external programs (the test "Test\ATest" and the
// assignments "Zadani\Zadan") the way the modules menu's buttons do it:
// enter the program's folder, start the program there with that folder as its
// working directory, come back to the content root. Never through a shell;
// the started program is neither waited for nor watched. Paths are carried as
// the file system's bytes, so a course folder named in any encoding works.
#include "toolkit/paths/Path.h"

#include <QList>
#include <QString>
#include <functional>

namespace tk {

// What to run: the program file and its arguments.
struct ProgramCommand {
    Path program;     // absolute; empty when nothing startable was found
    QList<Path> args; // for wine: the Windows program
};

// Finds the program a command line such as "Test\ATest" names, first in the
// course book's own folder, then under the content root. At each place:
// the name mapped as every course literal is (Path::Mapped) if it is an
// executable file, else "<name>.exe" (any case) run by `wine` when `wine` is
// on PATH. Nothing found gives an empty program.
ProgramCommand FindProgram(const QString &commandLine, const Path &ownDir, const Path &contentRoot);

// Starts a program; true if it started. The default starts it detached with
// the user's environment (toolkit/process/DetachedStart.h) and, on X11, a
// startup notification (toolkit/process/StartupNotice.h).
using ProgramStarter = std::function<bool(const ProgramCommand &command, const Path &workDir)>;
bool StartDetached(const ProgramCommand &command, const Path &workDir);

// The button handler: remembers the current directory (the content root),
// enters `folder` under it (ChDir: throws EInOutError, nothing started),
// starts the program of `commandLine` with the entered folder as working
// directory, and changes back to the content root. The way back goes by the
// root's name, else by a descriptor kept open on it, so the root is left only
// when both fail (then EInOutError as for the way in). A program that is
// missing or does not start shows nothing; the result only says whether it
// started, the menu does not look at it.
bool StartProgramIn(const QString &folder, const QString &commandLine);

// The same with the course book's own folder and the starter given (tests).
bool StartProgramIn(const QString &folder, const QString &commandLine, const Path &ownDir,
                    const ProgramStarter &starter);

} // namespace tk
