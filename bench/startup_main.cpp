// Start-up driver: starts the bare window and the course book in turn on the
// X server of DISPLAY (a private Xvfb), polls a few pixels of the root window
// until the title screen's background picture is on the screen, and records
// the time from the start of the process to that first paint and the memory
// of its whole process tree at that moment. Prints medians and ratios.
#include "ProcessTree.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QRect>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Options {
    std::string bare;
    std::string coursebook;
    std::string content;
    std::string logDir;
    int runs = 7;
    int warmupRuns = 1;
    int settleMs = 3000;
    int timeoutMs = 30000;
    bool verbose = false;
};

struct Probe {
    int x, y; // in the picture
    QRgb expected;
};

struct Program {
    const char *name;
    std::string path;
    std::string dir;
};

struct RunResult {
    bool painted = false;
    double firstPaintMs = 0;
    bench::TreeMemory atPaint;
    bench::TreeMemory settled;
};

double nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void sleepMs(double ms)
{
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(std::fmod(ms, 1000.0) * 1e6)};
    nanosleep(&ts, nullptr);
}

// Where the title screen has controls over the background: the hot spots,
// the exit button, the arrow, the video thumbnail and the photo album panel.
// Probes keep clear of them, so that only the background decides.
const QRect kCovered[] = {
    {91, 144, 190, 82}, {216, 274, 159, 73}, {366, 398, 178, 69}, {553, 501, 189, 69},
    {715, 9, 77, 31},   {751, 554, 49, 42},  {648, 288, 83, 77},  {76, 483, 127, 47},
};

bool nearColour(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// One probe in each of eight regions of the picture: the point whose 7x7
// neighbourhood is the most even, so that a decoder's rounding or a pixel of
// offset does not matter, and whose colour is neither near black (the empty
// root window) nor near white.
std::vector<Probe> chooseProbes(const QImage &picture)
{
    std::vector<Probe> probes;
    const int columns = 4, rows = 2;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRect region(column * picture.width() / columns, row * picture.height() / rows,
                               picture.width() / columns, picture.height() / rows);
            int bestSpread = 1 << 30;
            Probe best{-1, -1, 0};
            for (int y = region.top() + 8; y < region.bottom() - 8; y += 4) {
                for (int x = region.left() + 8; x < region.right() - 8; x += 4) {
                    const QRect around(x - 8, y - 8, 17, 17);
                    if (std::any_of(std::begin(kCovered), std::end(kCovered),
                                    [&](const QRect &r) { return r.intersects(around); }))
                        continue;
                    const QRgb centre = picture.pixel(x, y);
                    const int sum = qRed(centre) + qGreen(centre) + qBlue(centre);
                    if (sum < 120 || sum > 690)
                        continue;
                    int spread = 0;
                    for (int dy = -3; dy <= 3; ++dy)
                        for (int dx = -3; dx <= 3; ++dx) {
                            const QRgb p = picture.pixel(x + dx, y + dy);
                            spread =
                                std::max({spread, std::abs(qRed(p) - qRed(centre)),
                                          std::abs(qGreen(p) - qGreen(centre)), std::abs(qBlue(p) - qBlue(centre))});
                        }
                    if (spread < bestSpread) {
                        bestSpread = spread;
                        best = {x, y, centre};
                    }
                }
            }
            if (best.x >= 0 && bestSpread <= 12)
                probes.push_back(best);
        }
    }
    return probes;
}

class ScreenProbe {
public:
    explicit ScreenProbe(Display *display) : m_display(display), m_root(DefaultRootWindow(display))
    {
        Visual *visual = DefaultVisual(display, DefaultScreen(display));
        m_masks[0] = visual->red_mask;
        m_masks[1] = visual->green_mask;
        m_masks[2] = visual->blue_mask;
    }

    int width() const { return DisplayWidth(m_display, DefaultScreen(m_display)); }
    int height() const { return DisplayHeight(m_display, DefaultScreen(m_display)); }

    QRgb pixel(int x, int y) const
    {
        XImage *image = XGetImage(m_display, m_root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0;
        const unsigned long value = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return qRgb(channel(value, m_masks[0]), channel(value, m_masks[1]), channel(value, m_masks[2]));
    }

    // Every probe shows its colour, the picture being placed at `origin`.
    bool shows(const std::vector<Probe> &probes, QPoint origin) const
    {
        for (const Probe &probe : probes)
            if (!nearColour(pixel(origin.x() + probe.x, origin.y() + probe.y), probe.expected, 10))
                return false;
        return true;
    }

    // No probe shows its colour.
    bool clear(const std::vector<Probe> &probes, QPoint origin) const
    {
        for (const Probe &probe : probes)
            if (nearColour(pixel(origin.x() + probe.x, origin.y() + probe.y), probe.expected, 10))
                return false;
        return true;
    }

private:
    static int channel(unsigned long value, unsigned long mask)
    {
        if (!mask)
            return 0;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long bits = mask >> shift;
        return static_cast<int>(((value & mask) >> shift) * 255 / bits);
    }

    Display *m_display;
    Window m_root;
    unsigned long m_masks[3];
};

pid_t spawn(const Program &program, const std::string &logFile)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, program.dir.c_str());
    const char *log = logFile.empty() ? "/dev/null" : logFile.c_str();
    posix_spawn_file_actions_addopen(&actions, 1, log, O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    char *argv[] = {const_cast<char *>(program.path.c_str()), nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.path.c_str(), std::strerror(error));
        return -1;
    }
    return pid;
}

// Ends the program and everything it started: a polite request first, then
// SIGKILL for whatever is left. This driver is a subreaper, so helpers left
// behind by their parent become its own children and are reaped here.
void endTree(pid_t root)
{
    kill(root, SIGTERM);
    int status = 0;
    double deadline = nowMs() + 3000;
    while (waitpid(root, &status, WNOHANG) == 0 && nowMs() < deadline)
        sleepMs(5);
    deadline = nowMs() + 5000;
    while (nowMs() < deadline) {
        std::vector<pid_t> left = bench::ProcessTree(getpid());
        left.erase(left.begin()); // this driver
        if (left.empty())
            break;
        for (pid_t pid : left)
            kill(pid, SIGKILL);
        while (waitpid(-1, &status, WNOHANG) > 0) {
        }
        sleepMs(10);
    }
}

RunResult runOnce(const Program &program, const ScreenProbe &screen, const std::vector<Probe> &probes, QPoint origin,
                  const Options &options)
{
    RunResult result;
    // The screen must be empty where the probes look before the start.
    const double clearDeadline = nowMs() + 5000;
    while (!screen.clear(probes, origin) && nowMs() < clearDeadline)
        sleepMs(10);

    const std::string log = options.logDir.empty() ? std::string() : options.logDir + "/" + program.name + ".log";
    const double start = nowMs();
    const pid_t pid = spawn(program, log);
    if (pid < 0)
        return result;
    const double deadline = start + options.timeoutMs;
    while (nowMs() < deadline) {
        const double polled = nowMs();
        if (screen.shows(probes, origin)) {
            result.painted = true;
            result.firstPaintMs = polled - start;
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before its first paint\n", program.name);
            return result;
        }
        sleepMs(2);
    }
    if (result.painted) {
        result.atPaint = bench::MeasureTree(pid);
        if (options.settleMs > 0) {
            sleepMs(options.settleMs);
            result.settled = bench::MeasureTree(pid);
        }
    } else {
        std::fprintf(stderr, "%s: no first paint within %d ms\n", program.name, options.timeoutMs);
    }
    endTree(pid);
    return result;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <class Get> double medianOf(const std::vector<RunResult> &runs, Get get)
{
    std::vector<double> values;
    for (const RunResult &run : runs)
        if (run.painted)
            values.push_back(get(run));
    return median(values);
}

void usage()
{
    std::fprintf(stderr,
                 "usage: bench_startup --bare PATH --coursebook PATH --content DIR\n"
                 "                     [--runs N] [--warmup-runs N] [--settle-ms MS] [--timeout-ms MS]\n"
                 "                     [--log-dir DIR] [--verbose]\n"
                 "Runs on the X server of DISPLAY; give it a private Xvfb.\n");
}

bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--bare" && hasValue)
            options.bare = argv[++i];
        else if (arg == "--coursebook" && hasValue)
            options.coursebook = argv[++i];
        else if (arg == "--content" && hasValue)
            options.content = argv[++i];
        else if (arg == "--log-dir" && hasValue)
            options.logDir = argv[++i];
        else if (arg == "--runs" && hasValue)
            options.runs = std::atoi(argv[++i]);
        else if (arg == "--warmup-runs" && hasValue)
            options.warmupRuns = std::atoi(argv[++i]);
        else if (arg == "--settle-ms" && hasValue)
            options.settleMs = std::atoi(argv[++i]);
        else if (arg == "--timeout-ms" && hasValue)
            options.timeoutMs = std::atoi(argv[++i]);
        else
            return false;
    }
    return !options.bare.empty() && !options.coursebook.empty() && !options.content.empty() && options.runs > 0;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    QCoreApplication app(argc, argv);
    // Helpers of the web engine outlive their parent for a moment; as a
    // subreaper this driver gets them and can reap them before the next run.
    prctl(PR_SET_CHILD_SUBREAPER, 1);

    QFile file(QStringLiteral(":/assets/title_background.jpg"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the background picture is not among the resources\n");
        return 1;
    }
    const QImage picture = QImage::fromData(file.readAll()).convertToFormat(QImage::Format_RGB32);
    const std::vector<Probe> probes = chooseProbes(picture);
    if (probes.size() < 4) {
        std::fprintf(stderr, "the background picture has too few even spots to probe (%zu)\n", probes.size());
        return 1;
    }

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    const ScreenProbe screen(display);
    // Both windows are centred on the screen.
    const QPoint origin((screen.width() - picture.width()) / 2, (screen.height() - picture.height()) / 2);
    if (options.verbose) {
        std::printf("screen %dx%d, picture at %d,%d; probes:", screen.width(), screen.height(), origin.x(), origin.y());
        for (const Probe &probe : probes)
            std::printf(" (%d,%d #%06x)", probe.x, probe.y, probe.expected & 0xffffff);
        std::printf("\n");
    }

    const Program programs[2] = {
        {"bare_window", options.bare, options.content},
        {"coursebook", options.coursebook, options.content},
    };
    std::vector<RunResult> results[2];
    for (int round = -options.warmupRuns; round < options.runs; ++round) {
        for (int which = 0; which < 2; ++which) {
            const RunResult run = runOnce(programs[which], screen, probes, origin, options);
            if (options.verbose)
                std::printf("%s %s: first paint %.1f ms, RSS %.1f MiB, anon %.1f MiB, %d processes; "
                            "settled RSS %.1f MiB, anon %.1f MiB, %d processes\n",
                            round < 0 ? "warm-up" : "run", programs[which].name, run.firstPaintMs,
                            run.atPaint.rssKiB / 1024.0, run.atPaint.anonKiB / 1024.0, run.atPaint.processes,
                            run.settled.rssKiB / 1024.0, run.settled.anonKiB / 1024.0, run.settled.processes);
            if (round >= 0)
                results[which].push_back(run);
        }
        std::fflush(stdout);
    }
    XCloseDisplay(display);

    int failures = 0;
    for (const auto &list : results)
        for (const RunResult &run : list)
            failures += run.painted ? 0 : 1;

    struct Row {
        const char *label;
        double (*get)(const RunResult &);
        const char *format;
    };
    const Row rows[] = {
        {"first paint (ms)", [](const RunResult &r) { return r.firstPaintMs; }, "%12.1f"},
        {"RSS at first paint (MiB)", [](const RunResult &r) { return r.atPaint.rssKiB / 1024.0; }, "%12.1f"},
        {"anon at first paint (MiB)", [](const RunResult &r) { return r.atPaint.anonKiB / 1024.0; }, "%12.1f"},
        {"processes at first paint", [](const RunResult &r) { return double(r.atPaint.processes); }, "%12.0f"},
        {"RSS settled (MiB)", [](const RunResult &r) { return r.settled.rssKiB / 1024.0; }, "%12.1f"},
        {"anon settled (MiB)", [](const RunResult &r) { return r.settled.anonKiB / 1024.0; }, "%12.1f"},
        {"processes settled", [](const RunResult &r) { return double(r.settled.processes); }, "%12.0f"},
    };
    std::printf("\nStart-up, median of %d runs each (settled = %d ms after the first paint)\n", options.runs,
                options.settleMs);
    std::printf("%-28s %12s %12s %8s\n", "", "bare window", "course book", "ratio");
    for (const Row &row : rows) {
        if (options.settleMs <= 0 && std::strstr(row.label, "settled"))
            continue;
        const double bare = medianOf(results[0], row.get);
        const double course = medianOf(results[1], row.get);
        std::printf("%-28s ", row.label);
        std::printf(row.format, bare);
        std::printf(" ");
        std::printf(row.format, course);
        if (bare > 0)
            std::printf(" %7.2fx", course / bare);
        std::printf("\n");
    }
    if (failures)
        std::printf("%d run(s) showed no first paint and are left out\n", failures);
    return failures ? 1 : 0;
}
