#include "toolkit/process/DetachedStart.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace tk {

namespace {

// The environment now, without what was handed to the course book for its
// own start (a startup notification id, a Wayland activation token): each is
// used once, by the program it was made for.
QList<QByteArray> EnvironmentNow()
{
    QList<QByteArray> variables;
    for (char **variable = environ; variable && *variable; ++variable) {
        const QByteArray entry(*variable);
        if (!entry.startsWith("DESKTOP_STARTUP_ID=") && !entry.startsWith("XDG_ACTIVATION_TOKEN="))
            variables.append(entry);
    }
    return variables;
}

// Taken while static objects are made, before main() (and so before the
// program sets anything for its engines) runs.
const QList<QByteArray> g_userEnvironment = EnvironmentNow();

// A NULL-terminated array of pointers into `strings`, which must outlive it.
std::vector<char *> PointersTo(QList<QByteArray> &strings)
{
    std::vector<char *> pointers;
    for (QByteArray &string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Between fork and exec only async-signal-safe calls are made.
[[noreturn]] void ReportAndExit(int reportFd, int error)
{
    [[maybe_unused]] const ssize_t written = ::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

[[noreturn]] void ExecInChild(const char *program, char *const argv[], char *const envp[], const char *workDir,
                              int reportFd)
{
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signo = 1; signo < NSIG; ++signo)
        if (signo != SIGKILL && signo != SIGSTOP)
            ::sigaction(signo, &byDefault, nullptr); // fails harmlessly for reserved signals
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    if (workDir && ::chdir(workDir) != 0)
        ReportAndExit(reportFd, errno);
    const int nullInput = ::open("/dev/null", O_RDONLY);
    if (nullInput > 0) {
        ::dup2(nullInput, STDIN_FILENO);
        ::close(nullInput);
    }
#ifdef CLOSE_RANGE_CLOEXEC
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC); // the report pipe closes by exec as well
#endif
    ::execve(program, argv, envp);
    ReportAndExit(reportFd, errno);
}

} // namespace

const QList<QByteArray> &UserEnvironment()
{
    return g_userEnvironment;
}

bool StartDetachedProgram(const Path &program, const QList<Path> &args, const Path &workDir,
                          const QList<QByteArray> &environment)
{
    // Everything the child needs is made before the fork.
    QList<QByteArray> argvStrings{program.Bytes()};
    for (const Path &arg : args)
        argvStrings += arg.Bytes();
    QList<QByteArray> envStrings = environment;
    const std::vector<char *> argv = PointersTo(argvStrings);
    const std::vector<char *> envp = PointersTo(envStrings);
    const char *dir = workDir.IsEmpty() ? nullptr : workDir.Bytes().constData();

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    // No handler of the course book may run in the child before it resets them.
    sigset_t all, previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // A new session, and a grandchild that init adopts: the program is
        // neither waited for nor ended with the course book's terminal.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0)
            ReportAndExit(report[1], errno);
        if (grandchild > 0)
            ::_exit(0);
        ExecInChild(program.Bytes().constData(), argv.data(), envp.data(), dir, report[1]);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        return false;
    }
    // The pipe closes without a word once exec has succeeded.
    int error = 0;
    ssize_t got;
    do
        got = ::read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return got == 0;
}

} // namespace tk
