#include "display/randr/DisplayGuardian.h"
#include "display/randr/LayoutRecord.h"
#include "display/randr/RandrLayout.h"
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace display::guardian {

namespace {

int g_socket = -1;         // the program's end; close-on-exec, so started programs do not hold it
pid_t g_guardian = 0;      // the guardian's process
const int kGuardianFd = 3; // the guardian's end of the socket in its program
// The guardian's answer to an arm line once it holds the layout.
const char kArmed[] = "armed\n";
// How long the program waits for that answer. The guardian was started well
// before the first switch and answers within a millisecond unless the
// machine is very busy; one that does not answer within this is taken as
// broken.
const int kArmTimeoutMs = 5000;

// Ends a guardian that cannot be relied on, so that it neither restores
// under the running program nor waits for it as a zombie.
void dropGuardian()
{
    if (g_socket >= 0) {
        ::close(g_socket);
        g_socket = -1;
    }
    if (g_guardian > 0) {
        ::kill(g_guardian, SIGKILL);
        while (::waitpid(g_guardian, nullptr, 0) < 0 && errno == EINTR) {
        }
        g_guardian = 0;
    }
}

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
            dropGuardian();
            return false;
        }
        sent += size_t(n);
    }
    return true;
}

// Waits for the guardian's word that it holds the layout it was sent.
bool awaitArmed()
{
    char answer[sizeof kArmed - 1];
    size_t got = 0;
    int waited = 0;
    while (got < sizeof answer) {
        pollfd ready = {g_socket, POLLIN, 0};
        const int step = 50;
        const int polled = ::poll(&ready, 1, step);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0) {
            waited += step;
            if (waited >= kArmTimeoutMs)
                break;
            continue;
        }
        const ssize_t n = ::read(g_socket, answer + got, sizeof answer - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    if (got == sizeof answer && std::memcmp(answer, kArmed, sizeof answer) == 0)
        return true;
    dropGuardian();
    return false;
}

// The guardian's life: read "arm DISPLAY<TAB>LAYOUT" and "disarm" lines until
// the program's end of the socket closes, then restore if armed. Each arm
// line is answered once the layout is held, so that the program switches
// only when an end at any later moment is covered.
void guard(int fd)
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
                ::send(fd, kArmed, sizeof kArmed - 1, MSG_NOSIGNAL);
            }
        }
    }
    randr::Layout layout;
    if (armed && randr::fromText(layoutText, &layout))
        randr::restoreOnFreshConnection(displayName, layout);
}

void becomeGuardian(int fd)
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

bool start(const std::string &helperPath, const std::string &runtimeFolder)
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
    std::string name = helperPath, folder = runtimeFolder;
    char *const argv[] = {name.data(), folder.empty() ? nullptr : folder.data(), nullptr};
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
    g_guardian = child;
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
    return sendLine("arm " + displayName + '\t' + randr::toText(layout)) && awaitArmed();
}

bool disarm()
{
    return sendLine("disarm");
}

} // namespace display::guardian
