#include "display/DisplayGuardian.h"
#include "display/LayoutRecord.h"
#include "display/RandrLayout.h"
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace display::guardian {

namespace {

int g_socket = -1;         // the program's end; close-on-exec, so started programs do not hold it
const int kGuardianFd = 3; // the guardian's end of the socket in its program

bool sendLine(const std::string &line)
{
    if (g_socket < 0)
        return false;
    const std::string data = line + '\n';
    size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL: a guardian that is gone must not end the program by SIGPIPE.
        const ssize_t n = ::send(g_socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(g_socket);
            g_socket = -1;
            return false;
        }
        sent += size_t(n);
    }
    return true;
}

// The guardian's life: read "arm DISPLAY<TAB>LAYOUT" and "disarm" lines until
// the program's end of the socket closes, then restore if armed.
[[noreturn]] void guard(int fd)
{
    std::string pending, displayName, layoutText;
    bool armed = false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        pending.append(buffer, size_t(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line == "disarm") {
                armed = false;
            } else if (line.rfind("arm ", 0) == 0) {
                const size_t tab = line.find('\t');
                armed = tab != std::string::npos;
                if (armed) {
                    displayName = line.substr(4, tab - 4);
                    layoutText = line.substr(tab + 1);
                }
            }
        }
    }
    randr::Layout layout;
    if (armed && randr::fromText(layoutText, &layout))
        randr::restoreOnFreshConnection(displayName, layout);
    ::_exit(0);
}

[[noreturn]] void becomeGuardian(int fd)
{
    // Out of the terminal's process group, so that Ctrl+C or a hang-up that
    // ends the program does not end the guardian before it has restored.
    ::setsid();
    for (int signo : {SIGINT, SIGHUP, SIGTERM, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM})
        ::signal(signo, SIG_IGN);
    ::prctl(PR_SET_NAME, "cb-display-guard", 0, 0, 0);
    // Hold none of the program's files or pipes (a caller waiting for the
    // program's output to close must not wait for the guardian).
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
    }
    for (int other = 3; other < 1024; ++other)
        if (other != fd)
            ::close(other);
    guard(fd);
}

} // namespace

bool start(const std::string &helperPath)
{
    if (g_socket >= 0)
        return true;
    if (helperPath.empty())
        return false;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return false;
    // Its end of the socket must not already be the number it gets there.
    int theirs = pair[1];
    if (theirs == kGuardianFd) {
        theirs = ::fcntl(pair[1], F_DUPFD_CLOEXEC, kGuardianFd + 1);
        ::close(pair[1]);
    }
    // A small program of its own, started without copying this process (a
    // fork would copy the page tables of every library loaded, and every page
    // written afterwards, several milliseconds before the first window). It
    // ends only once this end of the socket has closed, with this process, so
    // it never stays behind as a zombie of a running program.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, theirs, kGuardianFd);
    std::string name = helperPath;
    char *const argv[] = {name.data(), nullptr};
    pid_t child = 0;
    const bool spawned =
        theirs >= 0 && ::posix_spawn(&child, helperPath.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (theirs >= 0)
        ::close(theirs);
    if (!spawned) {
        ::close(pair[0]);
        return false;
    }
    g_socket = pair[0];
    return true;
}

void serve()
{
    becomeGuardian(kGuardianFd);
}

bool running()
{
    return g_socket >= 0;
}

bool arm(const std::string &displayName, const randr::Layout &layout)
{
    if (displayName.find_first_of("\t\n") != std::string::npos)
        return false;
    return sendLine("arm " + displayName + '\t' + randr::toText(layout));
}

bool disarm()
{
    return sendLine("disarm");
}

} // namespace display::guardian
