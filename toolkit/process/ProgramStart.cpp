#include "toolkit/process/ProgramStart.h"

#include "toolkit/paths/RegularFile.h"
#include "toolkit/process/CurrentDir.h"
#include "toolkit/process/DetachedStart.h"
#include "toolkit/process/StartupNotice.h"

#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

namespace tk {

namespace {

bool IsExecutableFile(const Path &path)
{
    return StatRegularFile(path, nullptr) && ::access(path.Bytes().constData(), X_OK) == 0;
}

// The program at one place, or an empty command.
ProgramCommand FindProgramAt(const Path &place, const QString &name)
{
    if (place.IsEmpty())
        return {};
    const Path native = place.Mapped(name);
    if (IsExecutableFile(native))
        return {native, {}};
    const Path windows = place.Mapped(name + QStringLiteral(".exe"));
    if (StatRegularFile(windows, nullptr)) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (!wine.isEmpty())
            return {Path::FromText(wine), {windows}};
    }
    return {};
}

// A descriptor on the current directory, closed when it goes.
class DirectoryHandle {
public:
    // O_PATH: no read permission on the folder is needed to come back to it.
    DirectoryHandle() : m_fd(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) { }
    ~DirectoryHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DirectoryHandle(const DirectoryHandle &) = delete;
    DirectoryHandle &operator=(const DirectoryHandle &) = delete;
    bool Enter() const { return m_fd >= 0 && ::fchdir(m_fd) == 0; }

private:
    int m_fd;
};

} // namespace

ProgramCommand FindProgram(const QString &commandLine, const Path &ownDir, const Path &contentRoot)
{
    // The command line is the program's name alone ("Test\ATest").
    ProgramCommand found = FindProgramAt(ownDir, commandLine);
    if (found.program.IsEmpty())
        found = FindProgramAt(contentRoot, commandLine);
    return found;
}

bool StartDetached(const ProgramCommand &command, const Path &workDir)
{
    // Named as the student knows it: a Windows program by its own file, not wine's.
    const Path &file = command.args.isEmpty() ? command.program : command.args.constLast();
    StartupNotice notice(file.FileName());
    QList<QByteArray> environment = UserEnvironment();
    if (const QByteArray entry = notice.EnvironmentEntry(); !entry.isEmpty())
        environment.append(entry);
    const bool started = StartDetachedProgram(command.program, command.args, workDir, environment);
    if (!started)
        notice.Cancel();
    return started;
}

bool StartProgramIn(const QString &folder, const QString &commandLine)
{
    return StartProgramIn(folder, commandLine, Path::OwnDir(), StartDetached);
}

bool StartProgramIn(const QString &folder, const QString &commandLine, const Path &ownDir,
                    const ProgramStarter &starter)
{
    const Path contentRoot = Path::CurrentDir();
    const DirectoryHandle rootHandle;
    // Relative to the current directory, as the folder literal is meant.
    ChDir(Path().Mapped(folder));
    const Path enteredFolder = Path::CurrentDir();

    bool started = false;
    const ProgramCommand command = FindProgram(commandLine, ownDir, contentRoot);
    if (!command.program.IsEmpty())
        started = (starter ? starter : StartDetached)(command, enteredFolder);

    int error = 0;
    if (!SetCurrentDir(contentRoot, &error) && !rootHandle.Enter())
        throw InOutErrorFromErrno(error);
    return started;
}

} // namespace tk
