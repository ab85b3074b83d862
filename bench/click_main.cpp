// Click driver: starts the course book (the program itself, which loads the
// web engine only at its warm-up) on the X server of DISPLAY (a private
// Xvfb), waits for the title screen's first paint, clicks with XTest as a
// student would, and polls rows of the root window every 2 ms until the
// opened page's pixels are on the screen. Prints medians of:
// - the first click on a hot spot, 0.3 s after the first paint (the engine
//   not loaded yet) and 3 s after it (after the program's warm-up);
// - later clicks on the hot spots, back through "МОДУЛЬ" each time;
// - the first opening of the glossary (title, modules menu, its button).
// A first session, not counted, visits every page and keeps how each looks
// once settled: a page is on the screen when the pixels that the click
// changes all show that settled look.
#include "ScreenWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QPoint>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <vector>

namespace {

using bench::NowMs;
using bench::SleepMs;

struct Options {
    std::string coursebook;
    std::string content;
    std::string logDir;
    int runs = 5;
    int coldMs = 300;
    int warmMs = 3000;
    int later = 4;
    int menuMs = 1500;
    int timeoutMs = 15000;
    bool verbose = false;
};

// Places on the screens, in window coordinates (all screens are 800x600 and
// centred on the X screen).
const QPoint kHotSpots[] = {{186, 185}, {295, 310}, {455, 432}, {647, 535}};
const QPoint kModuleButton{600, 585}; // "МОДУЛЬ" of the page window
const QPoint kMenuArrow{775, 575};    // title screen -> modules menu
const QPoint kGlossaryButton{268, 573};
// Where the pointer rests while a page comes up: on the root window, over
// no control of the course book (or the glossary's empty caption strip).
const QPoint kPark{1, 1};

constexpr int kSampleRows = 16;
constexpr int kColourTolerance = 16;
// A page is shown when at most this share of the pixels the click changes
// differs from the settled page (antialiasing of a moving caret, ...).
constexpr double kMismatchAllowed = 0.01;

using Rows = std::vector<std::vector<QRgb>>;

class Session {
public:
    Session(Display *display, const bench::ScreenProbe &screen, const bench::TitleProbes &title, const Options &options)
        : m_display(display), m_screen(screen), m_title(title), m_options(options),
          m_origin((screen.width() - 800) / 2, (screen.height() - 600) / 2)
    {
    }

    ~Session()
    {
        if (m_pid > 0)
            bench::EndTree(m_pid);
    }

    // Starts the program; the time of its first paint, or a negative value.
    double start(const std::string &logName)
    {
        const double clearDeadline = NowMs() + 5000;
        while (!m_screen.clear(m_title.probes, m_origin) && NowMs() < clearDeadline)
            SleepMs(10);
        const std::string log = m_options.logDir.empty() ? std::string() : m_options.logDir + "/" + logName;
        m_pid = bench::Spawn(m_options.coursebook, m_options.content, log);
        if (m_pid < 0)
            return -1;
        return waitForTitle();
    }

    double waitForTitle()
    {
        const double deadline = NowMs() + m_options.timeoutMs;
        while (NowMs() < deadline) {
            const double polled = NowMs();
            if (m_screen.shows(m_title.probes, m_origin))
                return polled;
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                std::fprintf(stderr, "the course book ended\n");
                m_pid = -1;
                return -1;
            }
            SleepMs(2);
        }
        std::fprintf(stderr, "the title screen did not show within %d ms\n", m_options.timeoutMs);
        return -1;
    }

    // Moves the pointer there first (a hot spot shows its picture), then
    // presses and releases; the time of the press.
    double click(QPoint where)
    {
        moveTo(where);
        SleepMs(150);
        const double pressed = NowMs();
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        moveTo(kPark);
        return pressed;
    }

    Rows grab() const
    {
        Rows rows;
        for (int i = 0; i < kSampleRows; ++i)
            rows.push_back(m_screen.row(0, (2 * i + 1) * m_screen.height() / (2 * kSampleRows), m_screen.width()));
        return rows;
    }

    // The screen once it stops changing, at least `minMs` after now.
    Rows settled(int minMs) const
    {
        SleepMs(minMs);
        Rows last = grab();
        for (int i = 0; i < 20; ++i) {
            SleepMs(300);
            Rows now = grab();
            if (now == last)
                return now;
            last = std::move(now);
        }
        return last;
    }

    // Clicks at `where` and returns the milliseconds from the press until
    // the screen shows `page`; negative if it never does.
    double timeClick(QPoint where, const Rows &page, const char *what)
    {
        moveTo(where);
        SleepMs(150);
        const Rows before = grab();
        std::vector<std::pair<int, int>> changing; // row, column
        for (size_t r = 0; r < page.size(); ++r)
            for (size_t c = 0; c < page[r].size() && c < before[r].size(); ++c)
                if (!bench::NearColour(page[r][c], before[r][c], kColourTolerance))
                    changing.emplace_back(int(r), int(c));
        if (changing.size() < 100) {
            std::fprintf(stderr, "%s: the click changes almost nothing on the screen\n", what);
            return -1;
        }
        const double pressed = click(where);
        double firstChange = -1;
        const double deadline = pressed + m_options.timeoutMs;
        while (NowMs() < deadline) {
            const double polled = NowMs();
            const Rows now = grab();
            size_t differ = 0, moved = 0;
            for (const auto &[r, c] : changing) {
                if (!bench::NearColour(now[r][c], page[r][c], kColourTolerance))
                    ++differ;
                if (!bench::NearColour(now[r][c], before[r][c], kColourTolerance))
                    ++moved;
            }
            if (firstChange < 0 && moved > changing.size() / 2)
                firstChange = polled - pressed;
            if (differ <= changing.size() * kMismatchAllowed) {
                if (m_options.verbose)
                    std::printf("  %-22s screen changed %7.1f ms, page shown %7.1f ms (%zu pixels watched)\n", what,
                                firstChange, polled - pressed, changing.size());
                return polled - pressed;
            }
            SleepMs(2);
        }
        std::fprintf(stderr, "%s: the page did not show within %d ms\n", what, m_options.timeoutMs);
        return -1;
    }

    // "МОДУЛЬ", then the title screen again.
    bool backToTitle()
    {
        click(at(kModuleButton));
        if (waitForTitle() < 0)
            return false;
        SleepMs(300);
        return true;
    }

    QPoint at(QPoint inWindow) const { return m_origin + inWindow; }

private:
    void moveTo(QPoint where)
    {
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), where.x(), where.y(), CurrentTime);
        XFlush(m_display);
    }

    Display *m_display;
    const bench::ScreenProbe &m_screen;
    const bench::TitleProbes &m_title;
    const Options &m_options;
    QPoint m_origin;
    pid_t m_pid = -1;
};

struct References {
    Rows pages[4]; // the hot spots' pages
    Rows glossary; // its first page
};

void sleepUntil(double when)
{
    const double left = when - NowMs();
    if (left > 0)
        SleepMs(left);
}

// Visits every page once, warmed up, and keeps how each looks when settled.
bool takeReferences(Session &session, const Options &options, References &references)
{
    const double painted = session.start("coursebook-references.log");
    if (painted < 0)
        return false;
    sleepUntil(painted + options.warmMs);
    for (int i = 0; i < 4; ++i) {
        session.click(session.at(kHotSpots[i]));
        references.pages[i] = session.settled(2000);
        if (!session.backToTitle())
            return false;
    }
    session.click(session.at(kMenuArrow));
    SleepMs(options.menuMs);
    session.click(session.at(kGlossaryButton));
    references.glossary = session.settled(2000);
    return true;
}

struct Figures {
    std::vector<double> cold, warm, later, glossary;
};

// The engine not loaded yet at the click; then later clicks.
bool coldRun(Session &session, const Options &options, const References &references, int round, Figures &figures)
{
    const double painted = session.start("coursebook-cold.log");
    if (painted < 0)
        return false;
    sleepUntil(painted + options.coldMs);
    const double first = session.timeClick(session.at(kHotSpots[0]), references.pages[0], "cold click");
    if (first < 0)
        return false;
    figures.cold.push_back(first);
    for (int i = 1; i <= options.later; ++i) {
        if (!session.backToTitle())
            return false;
        const int spot = (i + round) % 4;
        const double later = session.timeClick(session.at(kHotSpots[spot]), references.pages[spot], "later click");
        if (later < 0)
            return false;
        figures.later.push_back(later);
    }
    return true;
}

// The click after the program's warm-up; then the glossary's first opening.
bool warmRun(Session &session, const Options &options, const References &references, Figures &figures)
{
    const double painted = session.start("coursebook-warm.log");
    if (painted < 0)
        return false;
    sleepUntil(painted + options.warmMs);
    const double first = session.timeClick(session.at(kHotSpots[0]), references.pages[0], "click after warm-up");
    if (first < 0 || !session.backToTitle())
        return false;
    figures.warm.push_back(first);
    session.click(session.at(kMenuArrow));
    SleepMs(options.menuMs);
    const double glossary = session.timeClick(session.at(kGlossaryButton), references.glossary, "glossary opened");
    if (glossary < 0)
        return false;
    figures.glossary.push_back(glossary);
    return true;
}

bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        auto number = [&](int &target) { target = std::atoi(argv[++i]); };
        if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--coursebook" && hasValue)
            options.coursebook = argv[++i];
        else if (arg == "--content" && hasValue)
            options.content = argv[++i];
        else if (arg == "--log-dir" && hasValue)
            options.logDir = argv[++i];
        else if (arg == "--runs" && hasValue)
            number(options.runs);
        else if (arg == "--cold-ms" && hasValue)
            number(options.coldMs);
        else if (arg == "--warm-ms" && hasValue)
            number(options.warmMs);
        else if (arg == "--later" && hasValue)
            number(options.later);
        else if (arg == "--menu-ms" && hasValue)
            number(options.menuMs);
        else if (arg == "--timeout-ms" && hasValue)
            number(options.timeoutMs);
        else
            return false;
    }
    return !options.coursebook.empty() && !options.content.empty() && options.runs > 0 && options.later >= 0;
}

void printRow(const char *label, const std::vector<double> &values)
{
    if (values.empty())
        return;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    // Padded by characters, not bytes: the labels hold Cyrillic.
    int characters = 0;
    for (const char *c = label; *c; ++c)
        characters += (*c & 0xc0) != 0x80;
    std::printf("%s%*s %8.1f ms   (N=%zu, %.1f-%.1f)\n", label, std::max(0, 52 - characters), "",
                bench::Median(values), values.size(), *low, *high);
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: bench_click --coursebook PATH --content DIR [--runs N] [--cold-ms MS]\n"
                             "                   [--warm-ms MS] [--later N] [--menu-ms MS] [--timeout-ms MS]\n"
                             "                   [--log-dir DIR] [--verbose]\n"
                             "Runs on the X server of DISPLAY; give it a private Xvfb.\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    if (!options.logDir.empty())
        QDir().mkpath(QString::fromStdString(options.logDir));
    prctl(PR_SET_CHILD_SUBREAPER, 1); // the engine's helpers are reaped here

    const bench::TitleProbes title = bench::ChooseTitleProbes();
    if (title.probes.size() < 4) {
        std::fprintf(stderr, "the title screen's background picture cannot be probed\n");
        return 1;
    }
    Display *display = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "cannot open the X display, or it has no XTEST extension\n");
        return 1;
    }
    const bench::ScreenProbe screen(display);

    References references;
    {
        Session session(display, screen, title, options);
        if (!takeReferences(session, options, references)) {
            std::fprintf(stderr, "the pages could not be visited once\n");
            return 1;
        }
    }
    Figures figures;
    int failures = 0;
    for (int round = 0; round < options.runs; ++round) {
        {
            Session session(display, screen, title, options);
            failures += coldRun(session, options, references, round, figures) ? 0 : 1;
        }
        {
            Session session(display, screen, title, options);
            failures += warmRun(session, options, references, figures) ? 0 : 1;
        }
        std::fflush(stdout);
    }
    XCloseDisplay(display);

    std::printf("Click to the page's pixels on the screen, medians (the course book itself, XTest clicks)\n");
    char label[96];
    std::snprintf(label, sizeof label, "first click, %.1f s after the first paint (cold)", options.coldMs / 1000.0);
    printRow(label, figures.cold);
    std::snprintf(label, sizeof label, "first click, %.1f s after the first paint (warmed)", options.warmMs / 1000.0);
    printRow(label, figures.warm);
    printRow("later clicks (back through МОДУЛЬ)", figures.later);
    printRow("glossary first opened (modules menu's button)", figures.glossary);
    if (failures)
        std::printf("%d run(s) failed and are left out\n", failures);
    return failures ? 1 : 0;
}
