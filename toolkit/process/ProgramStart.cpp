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

bool IsExecutableFile(const NativePath &path)
{
    return StatRegularFile(path, nullptr) && ::access(path.constData(), X_OK) == 0;
}

// The program at one place, or an empty command.
NativeCommand FindProgramAt(const NativePath &place, const QString &name)
{
    if (place.isEmpty())
        return {};
    const NativePath native = MapCoursePath(place, name);
    if (IsExecutableFile(native))
        return {native, {}};
    const NativePath windows = MapCoursePath(place, name + QStringLiteral(".exe"));
    if (StatRegularFile(windows, nullptr)) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (!wine.isEmpty())
            return {TextToNative(wine), {windows}};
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

NativeCommand FindNativeProgram(const QString &commandLine, const NativePath &ownDir, const NativePath &contentRoot)
{
    // The command line is the program's name alone ("Test\ATest").
    NativeCommand found = FindProgramAt(ownDir, commandLine);
    if (found.program.isEmpty())
        found = FindProgramAt(contentRoot, commandLine);
    return found;
}

ProgramCommand FindProgram(const QString &commandLine, const QString &ownDir, const QString &contentRoot)
{
    const NativeCommand found = FindNativeProgram(commandLine, TextToNative(ownDir), TextToNative(contentRoot));
    ProgramCommand command{NativeToText(found.program), {}};
    for (const QByteArray &arg : found.args)
        command.args << NativeToText(arg);
    return command;
}

bool StartDetached(const NativeCommand &command, const NativePath &workDir)
{
    // Named as the student knows it: a Windows program by its own file, not wine's.
    const NativePath &file = command.args.isEmpty() ? command.program : command.args.constLast();
    StartupNotice notice(file.mid(file.lastIndexOf('/') + 1));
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
    return StartProgramIn(folder, commandLine, OwnDirNative(), StartDetached);
}

bool StartProgramIn(const QString &folder, const QString &commandLine, const NativePath &ownDir,
                    const ProgramStarter &starter)
{
    const NativePath contentRoot = CurrentDirNative();
    const DirectoryHandle rootHandle;
    // Relative to the current directory, as the folder literal is meant.
    ChDirNative(MapCoursePath(".", folder));
    const NativePath enteredFolder = CurrentDirNative();

    bool started = false;
    const NativeCommand command = FindNativeProgram(commandLine, ownDir, contentRoot);
    if (!command.program.isEmpty())
        started = (starter ? starter : StartDetached)(command, enteredFolder);

    int error = 0;
    if (!SetCurrentDirNative(contentRoot, &error) && !rootHandle.Enter())
        throw InOutErrorFromErrno(error);
    return started;
}

} // namespace tk
