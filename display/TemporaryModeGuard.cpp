#include "display/TemporaryModeGuard.h"
#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace display {

namespace {

// SIGPIPE too: a write to a closed X connection can end the program by it.
constexpr std::array<int, 4> kEndingSignals{SIGTERM, SIGINT, SIGHUP, SIGPIPE};

struct GuardState {
    const void *owner = nullptr;
    std::function<void()> restore;
    int pipe[2] = {-1, -1};
    bool signalsCaught = false;
    bool atexitRegistered = false;
    struct sigaction previous[kEndingSignals.size()] = {};
    QPointer<QSocketNotifier> notifier;
};

// Never destroyed: the restore may run from atexit after static destructors.
GuardState &state()
{
    static GuardState *guard = new GuardState;
    return *guard;
}

void onEndingSignal(int signo)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    [[maybe_unused]] ssize_t written = ::write(state().pipe[1], &byte, 1);
    errno = savedErrno;
}

void endBySignal(int signo)
{
    TemporaryModeGuard::restoreNow();
    ::signal(signo, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signo);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signo);
    ::_exit(128 + signo); // only if the signal did not end the process
}

void readPipe()
{
    unsigned char byte = 0;
    if (::read(state().pipe[0], &byte, 1) == 1)
        endBySignal(byte);
}

// The notifier lives with the application object; without one, the signals
// keep their own handling.
bool watchPipe()
{
    GuardState &guard = state();
    if (!QCoreApplication::instance())
        return false;
    if (guard.pipe[0] < 0 && ::pipe2(guard.pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    if (!guard.notifier) {
        guard.notifier = new QSocketNotifier(guard.pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(guard.notifier, &QSocketNotifier::activated, readPipe);
    }
    return true;
}

void catchSignals()
{
    GuardState &guard = state();
    if (guard.signalsCaught || !watchPipe())
        return;
    struct sigaction action = {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], nullptr, &guard.previous[i]);
        // A signal the program was told to ignore (nohup) stays ignored.
        if (guard.previous[i].sa_handler != SIG_IGN)
            sigaction(kEndingSignals[i], &action, nullptr);
    }
    guard.signalsCaught = true;
}

void releaseSignals()
{
    GuardState &guard = state();
    if (!guard.signalsCaught)
        return;
    for (size_t i = 0; i < kEndingSignals.size(); ++i)
        sigaction(kEndingSignals[i], &guard.previous[i], nullptr);
    guard.signalsCaught = false;
}

} // namespace

void TemporaryModeGuard::arm(const void *owner, std::function<void()> restore)
{
    GuardState &guard = state();
    guard.owner = owner;
    guard.restore = std::move(restore);
    if (!guard.atexitRegistered) {
        guard.atexitRegistered = true;
        std::atexit([] { TemporaryModeGuard::restoreNow(); });
    }
    catchSignals();
}

void TemporaryModeGuard::disarm(const void *owner)
{
    GuardState &guard = state();
    if (guard.owner != owner)
        return;
    guard.owner = nullptr;
    guard.restore = nullptr;
    releaseSignals();
}

bool TemporaryModeGuard::armedBy(const void *owner)
{
    return state().owner == owner && state().restore;
}

void TemporaryModeGuard::restoreNow()
{
    GuardState &guard = state();
    std::function<void()> restore = std::move(guard.restore);
    guard.restore = nullptr;
    guard.owner = nullptr;
    releaseSignals();
    if (restore)
        restore();
}

} // namespace display
