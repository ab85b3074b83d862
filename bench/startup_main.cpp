// Start-up driver: starts the bare window and the course book in turn on the
// X server of DISPLAY (a private Xvfb), polls a few pixels of the root window
// until the title screen's background picture is on the screen, and records
// the time from the start of the process to that first paint and the memory
// of its whole process tree at that moment. Prints medians and ratios.
#include "Arguments.h"
#include "ProcessTree.h"
#include "ScreenWatch.h"

#include <QCoreApplication>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <vector>

namespace {

using bench::NowMs;
using bench::Probe;
using bench::ScreenProbe;
using bench::SleepMs;

// Filled by parse. Each round starts both programs once, and warmupRuns extra rounds come before
// the kept ones. A settleMs of zero or less skips the second memory reading and the settled rows
// of the table. An empty logDir passes an empty log path to Spawn.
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

// name labels the messages and log files, path is what Spawn runs, and dir is the folder it is run
// in, which is the content folder for both programs.
struct Program {
    const char *name;
    std::string path;
    std::string dir;
};

// painted stays false when spawning fails, the program ends first or the timeout passes. medianOf
// leaves such runs out, and settled keeps its defaults when settleMs is zero or less.
struct RunResult {
    bool painted = false;
    double firstPaintMs = 0;
    bench::TreeMemory atPaint;
    bench::TreeMemory settled;
};

// Starts one program, polls the probes every 2 ms until they show the picture, reads the memory of
// its process tree and then ends that tree. It returns early, without ending the tree, when
// spawning fails or the program exits before painting.
RunResult runOnce(const Program &program, const ScreenProbe &screen, const std::vector<Probe> &probes, QPoint origin,
                  const Options &options)
{
    RunResult result;
    // The screen must be empty where the probes look before the start.
    const double clearDeadline = NowMs() + 5000;
    // Waits up to 5 s for the previous run's window to leave the probed spots, then starts anyway.
    while (!screen.clear(probes, origin) && NowMs() < clearDeadline)
        SleepMs(10);

    // With logDir "logs", the bare window logs to "logs/bare_window.log".
    const std::string log = options.logDir.empty() ? std::string() : options.logDir + "/" + program.name + ".log";
    // The clock is read before Spawn, so firstPaintMs includes the time to create the process.
    const double start = NowMs();
    const pid_t pid = bench::Spawn(program.path, program.dir, log);
    if (pid < 0)
        return result;
    const double deadline = start + options.timeoutMs;
    while (NowMs() < deadline) {
        // The time is taken before the probe read, so a paint seen by this read counts from the
        // start of the read.
        const double polled = NowMs();
        if (screen.shows(probes, origin)) {
            result.painted = true;
            result.firstPaintMs = polled - start;
            break;
        }
        int status = 0;
        // WNOHANG keeps the poll from blocking. A child that has already exited is reaped here,
        // and the run reports no paint.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before its first paint\n", program.name);
            return result;
        }
        SleepMs(2);
    }
    if (result.painted) {
        // Memory is read right after the paint is seen, and again settleMs later, both from the
        // same root pid.
        result.atPaint = bench::MeasureTree(pid);
        if (options.settleMs > 0) {
            SleepMs(options.settleMs);
            result.settled = bench::MeasureTree(pid);
        }
    } else {
        std::fprintf(stderr, "%s: no first paint within %d ms\n", program.name, options.timeoutMs);
    }
    // Ends the whole tree so the next run starts from a screen the probes can find clear.
    bench::EndTree(pid);
    return result;
}

// Gives the median of one field over the painted runs only. get is one of the function pointers
// from the rows table in main.
template <class Get> double medianOf(const std::vector<RunResult> &runs, Get get)
{
    std::vector<double> values;
    for (const RunResult &run : runs)
        if (run.painted)
            values.push_back(get(run));
    return bench::Median(values);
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
    const bool read = bench::Arguments()
                          .flag("--verbose", options.verbose)
                          .text("--bare", options.bare)
                          .text("--coursebook", options.coursebook)
                          .text("--content", options.content)
                          .text("--log-dir", options.logDir)
                          .number("--runs", options.runs)
                          .number("--warmup-runs", options.warmupRuns)
                          .number("--settle-ms", options.settleMs)
                          .number("--timeout-ms", options.timeoutMs)
                          .parse(argc, argv);
    // Only --runs is checked for range. The other numbers are taken as given.
    return read && !options.bare.empty() && !options.coursebook.empty() && !options.content.empty() && options.runs > 0;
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

    // The probes are spots of the background picture with their expected colours. At least four
    // must be found, as checked below.
    const bench::TitleProbes title = bench::ChooseTitleProbes();
    const QImage &picture = title.picture;
    const std::vector<Probe> &probes = title.probes;
    if (picture.isNull()) {
        std::fprintf(stderr, "the background picture is not among the resources\n");
        return 1;
    }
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
    // Negative rounds are warm-ups: they run and may be printed, but are not kept. With the
    // defaults, round goes from -1 to 6, which gives one warm-up and seven kept runs per program.
    // The two programs alternate within each round.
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
        // Flushing shows each round's lines at once, even when stdout is a file or a pipe.
        std::fflush(stdout);
    }
    XCloseDisplay(display);

    // Counts the kept runs of both programs that never painted. Any such run makes the exit status
    // 1.
    int failures = 0;
    for (const auto &list : results)
        for (const RunResult &run : list)
            failures += run.painted ? 0 : 1;

    // get is a plain function pointer, so the capture-less lambdas below convert to it.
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
        // Without a settled reading these rows would only show default values, so they are
        // skipped.
        if (options.settleMs <= 0 && std::strstr(row.label, "settled"))
            continue;
        const double bare = medianOf(results[0], row.get);
        const double course = medianOf(results[1], row.get);
        std::printf("%-28s ", row.label);
        std::printf(row.format, bare);
        std::printf(" ");
        std::printf(row.format, course);
        // The ratio is course book over bare window, for example 400 ms against 250 ms prints
        // 1.60x. A zero bare median prints no ratio and avoids dividing by zero.
        if (bare > 0)
            std::printf(" %7.2fx", course / bare);
        std::printf("\n");
    }
    if (failures)
        std::printf("%d run(s) showed no first paint and are left out\n", failures);
    return failures ? 1 : 0;
}
