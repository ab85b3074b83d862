// The end of the course book, timed from outside on the X server of DISPLAY
// (Xorg with the dummy driver, where the display really switches; on a
// server without RandR nothing switches and the display figure is left out):
// - a second copy started while one is on view: from its start to its end;
// - «Выход» after a page and the video (the web and media engines loaded):
//   from the press to the display back at its size before the start, to the
//   program's end, and to the end of every process it started (the web
//   engine's, the display guardian);
// - what each run printed on standard error, line by line.
// The clicks are sent with XTest; the title screen is seen by its pixels.
#include "Arguments.h"
#include "ProcessTree.h"
#include "ScreenWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QSize>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::NowMs;
using bench::SleepMs;

// Places on the screens, in window coordinates.
const QPoint kAboutCourse{186, 185};  // title screen's first hot spot
const QPoint kModuleButton{600, 585}; // "МОДУЛЬ" of the page window
const QPoint kVideoThumbnail{688, 326};
const QPoint kPlayerClose{204, 353}; // in the 499 x 416 video player
const QPoint kExitButton{753, 24};   // "Выход"

// The figures' labels are padded to this many characters.
const int kLabelWidth = 58;

struct Options {
    std::string coursebook;
    std::string content;
    std::string logDir;
    int runs = 5;
    int copies = 10;
};

QSize rootSize(Display *display)
{
    Window root;
    int x, y;
    unsigned width = 0, height = 0, border, depth;
    XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border, &depth);
    return QSize(int(width), int(height));
}

// Where a window of this size lies, centred on the screen as it is now.
QPoint centred(Display *display, QSize window)
{
    const QSize screen = rootSize(display);
    return {std::max(0, (screen.width() - window.width()) / 2), std::max(0, (screen.height() - window.height()) / 2)};
}

// Points at `where` a moment, as a student would, presses and releases
// there, then rests the pointer in a corner; the time of the press.
double click(Display *display, QPoint where)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), where.x(), where.y(), CurrentTime);
    XFlush(display);
    SleepMs(150);
    const double pressed = NowMs();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XTestFakeMotionEvent(display, DefaultScreen(display), 1, 1, CurrentTime);
    XFlush(display);
    return pressed;
}

// Processes below this one (the program's, and those it left to us).
int descendants()
{
    return int(bench::ProcessTree(getpid()).size()) - 1;
}

void reapAll()
{
    int status = 0;
    while (waitpid(-1, &status, WNOHANG) > 0) {
    }
}

class Runner {
public:
    Runner(Display *display, const Options &options) : m_display(display), m_options(options)
    {
        m_title = bench::ChooseTitleProbes();
    }
    bool probesReady() const { return m_title.probes.size() >= 4; }

    // Starts the course book with its output to `log`; false unless its
    // title screen shows.
    bool start(pid_t *pid, const std::string &log)
    {
        *pid = bench::Spawn(m_options.coursebook, m_options.content, log);
        return *pid > 0 && titleShown(true, "at the start");
    }

    // Waits until the title screen is on view (or, with false, gone).
    bool titleShown(bool shown, const char *when) const
    {
        const bench::ScreenProbe screen(m_display);
        const double deadline = NowMs() + 20000;
        while (NowMs() < deadline) {
            const QPoint origin = centred(m_display, {800, 600});
            if (shown ? screen.shows(m_title.probes, origin) : screen.clear(m_title.probes, origin))
                return true;
            SleepMs(5);
        }
        std::fprintf(stderr, "the title screen did not %s %s\n", shown ? "show" : "go", when);
        return false;
    }

    // The milliseconds from a second copy's start to its end.
    double secondCopy(const std::string &log)
    {
        const double started = NowMs();
        const pid_t pid = bench::Spawn(m_options.coursebook, m_options.content, log);
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return -1;
        return NowMs() - started;
    }

    // A page and the video, each back to the title screen, then «Выход»:
    // the times from the press.
    bool session(pid_t pid, QSize before, double *display, double *ended, double *allEnded)
    {
        SleepMs(1500); // the web engine is warmed up a second after the first paint
        click(m_display, centred(m_display, {800, 600}) + kAboutCourse);
        if (!titleShown(false, "for the page"))
            return false;
        SleepMs(1500);
        click(m_display, centred(m_display, {800, 600}) + kModuleButton);
        if (!titleShown(true, "after the page"))
            return false;
        SleepMs(500);
        click(m_display, centred(m_display, {800, 600}) + kVideoThumbnail);
        if (!titleShown(false, "for the video"))
            return false;
        SleepMs(2500);
        click(m_display, centred(m_display, {499, 416}) + kPlayerClose);
        if (!titleShown(true, "after the video"))
            return false;
        SleepMs(500);
        return exit(pid, before, display, ended, allEnded);
    }

    // «Выход» on the title screen: the times from the press.
    bool exit(pid_t pid, QSize before, double *display, double *ended, double *allEnded)
    {
        // -1: not yet; a display that never switched has nothing to come back.
        *display = rootSize(m_display) != before ? -1 : -2;
        const double pressed = click(m_display, centred(m_display, {800, 600}) + kExitButton);
        *ended = *allEnded = -1;
        const double deadline = pressed + 10000;
        while (NowMs() < deadline && (*display == -1 || *ended < 0 || *allEnded < 0)) {
            const double now = NowMs();
            if (*display == -1 && rootSize(m_display) == before)
                *display = now - pressed;
            int status = 0;
            if (*ended < 0 && waitpid(pid, &status, WNOHANG) == pid)
                *ended = now - pressed;
            reapAll();
            if (*ended >= 0 && *allEnded < 0 && descendants() == 0)
                *allEnded = now - pressed;
            SleepMs(1);
        }
        return *display != -1 && *ended >= 0 && *allEnded >= 0;
    }

private:
    Display *m_display;
    const Options &m_options;
    bench::TitleProbes m_title;
};

bool parse(int argc, char **argv, Options &options)
{
    const bool read = bench::Arguments()
                          .text("--coursebook", options.coursebook)
                          .text("--content", options.content)
                          .text("--log-dir", options.logDir)
                          .number("--runs", options.runs)
                          .number("--copies", options.copies)
                          .parse(argc, argv);
    return read && !options.coursebook.empty() && !options.content.empty() && !options.logDir.empty()
        && options.runs > 0 && options.copies > 0;
}

// Every line the logs hold: how often, in how many of them.
void printLines(const char *what, const std::vector<std::string> &logs)
{
    std::map<std::string, std::pair<int, int>> lines; // times, logs
    for (const std::string &log : logs) {
        QFile file(QString::fromStdString(log));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        std::map<std::string, bool> seen;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            auto &[times, inLogs] = lines[line.toStdString()];
            ++times;
            if (!seen[line.toStdString()]) {
                seen[line.toStdString()] = true;
                ++inLogs;
            }
        }
    }
    std::printf("standard error of %s (%zu runs): %s\n", what, logs.size(), lines.empty() ? "nothing" : "");
    for (const auto &[line, counts] : lines)
        std::printf("  %d times in %d runs:  %s\n", counts.first, counts.second, line.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: bench_ending --coursebook PATH --content DIR --log-dir DIR [--runs N] "
                     "[--copies N]\nRuns on the X server of DISPLAY.\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    QDir().mkpath(QString::fromStdString(options.logDir));
    prctl(PR_SET_CHILD_SUBREAPER, 1); // the guardian and the engine's processes are reaped here
    Display *display = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "cannot open the X display, or it has no XTEST extension\n");
        return 1;
    }
    Runner runner(display, options);
    if (!runner.probesReady()) {
        std::fprintf(stderr, "the title screen's background picture cannot be probed\n");
        return 1;
    }
    const QSize before = rootSize(display);
    std::vector<double> copies, displayBack, ended, allEnded;
    std::vector<std::string> runLogs, copyLogs;
    int failures = 0;

    for (int run = 0; run < options.runs; ++run) {
        const std::string log = options.logDir + "/run-" + std::to_string(run) + ".log";
        runLogs.push_back(log);
        pid_t pid = -1;
        double toDisplay, toEnd, toAllEnded;
        if (!runner.start(&pid, log) || !runner.session(pid, before, &toDisplay, &toEnd, &toAllEnded)) {
            ++failures;
            if (pid > 0)
                bench::EndTree(pid);
            continue;
        }
        if (toDisplay >= 0)
            displayBack.push_back(toDisplay);
        ended.push_back(toEnd);
        allEnded.push_back(toAllEnded);
    }

    pid_t first = -1;
    if (runner.start(&first, options.logDir + "/first.log")) {
        SleepMs(1500);
        for (int copy = 0; copy < options.copies; ++copy) {
            const std::string log = options.logDir + "/copy-" + std::to_string(copy) + ".log";
            copyLogs.push_back(log);
            const double ms = runner.secondCopy(log);
            if (ms < 0)
                ++failures;
            else
                copies.push_back(ms);
        }
    } else {
        ++failures;
    }
    // Ended by «Выход», so that nothing is left behind but what the program leaves.
    double unused[3];
    if (first > 0 && !runner.exit(first, before, &unused[0], &unused[1], &unused[2]))
        bench::EndTree(first);
    XCloseDisplay(display);

    std::printf("The end of the course book (screen %dx%d at the start)\n", before.width(), before.height());
    bench::PrintRow("second copy, start to end (one copy on view)", copies, kLabelWidth);
    bench::PrintRow("«Выход» to the display back as before the start", displayBack, kLabelWidth);
    if (displayBack.empty())
        std::printf("  (the display did not switch on this X server)\n");
    bench::PrintRow("«Выход» to the program's end", ended, kLabelWidth);
    bench::PrintRow("«Выход» to the end of every process it started", allEnded, kLabelWidth);
    printLines("the runs with a page and the video", runLogs);
    printLines("the second copies", copyLogs);
    if (failures)
        std::printf("%d run(s) failed and are left out\n", failures);
    return failures ? 1 : 0;
}
