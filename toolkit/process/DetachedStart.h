#pragma once
// Starting a program that runs on by itself: no shell, all paths as the file
// system's bytes, and a clean start. The started program gets the environment
// the course book itself was started with (not the variables the course book
// then set for its own engines, such as the web engine's flags), default
// handling of every signal (the engine ignores SIGPIPE, and ignored signals
// survive exec) and an empty signal mask; standard input is /dev/null and no
// other descriptor of the course book is passed on.
#include "toolkit/paths/Path.h"

#include <QByteArray>
#include <QList>

namespace tk {

// The environment ("NAME=value") as it was when the process started, taken
// before main() runs; tokens of the course book's own start
// (DESKTOP_STARTUP_ID, XDG_ACTIVATION_TOKEN) are left out.
const QList<QByteArray> &UserEnvironment();

// Starts `program` (an absolute path) with `args` in `workDir` (unchanged
// when empty) and does not wait for it: it is not even a child of the course
// book. True once the program is running; false when it could not be
// executed (missing, not executable, a bad interpreter, no such folder).
bool StartDetachedProgram(const Path &program, const QList<Path> &args, const Path &workDir,
                          const QList<QByteArray> &environment = UserEnvironment());

} // namespace tk
