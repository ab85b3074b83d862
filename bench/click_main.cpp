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
#include "Arguments.h"
#include "ClickSession.h"
#include "ScreenWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QPoint>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <vector>

namespace {

using bench::NowMs;
using bench::SleepMs;

using Options = bench::ClickOptions;
using bench::Rows;
using Session = bench::ClickSession;

// Places on the screens, in window coordinates.
const QPoint kHotSpots[] = {{186, 185}, {295, 310}, {455, 432}, {647, 535}};
const QPoint kMenuArrow{775, 575}; // title screen -> modules menu
const QPoint kGlossaryButton{268, 573};

// The figures' labels are padded to this many characters.
const int kLabelWidth = 52;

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
    int clicks = 0;
    int whiteFlashes = 0;

    // The time of one click, or false if its page never showed.
    bool add(std::vector<double> &to, double ms, bool flashedWhite)
    {
        if (ms < 0)
            return false;
        to.push_back(ms);
        ++clicks;
        whiteFlashes += flashedWhite ? 1 : 0;
        return true;
    }
};

// The engine not loaded yet at the click; then later clicks.
bool coldRun(Session &session, const Options &options, const References &references, int round, Figures &figures)
{
    const double painted = session.start("coursebook-cold.log");
    if (painted < 0)
        return false;
    sleepUntil(painted + options.coldMs);
    bool white = false;
    const double first = session.timeClick(session.at(kHotSpots[0]), references.pages[0], "cold click", &white);
    if (!figures.add(figures.cold, first, white))
        return false;
    for (int i = 1; i <= options.later; ++i) {
        if (!session.backToTitle())
            return false;
        const int spot = (i + round) % 4;
        const double later =
            session.timeClick(session.at(kHotSpots[spot]), references.pages[spot], "later click", &white);
        if (!figures.add(figures.later, later, white))
            return false;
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
    bool white = false;
    const double first =
        session.timeClick(session.at(kHotSpots[0]), references.pages[0], "click after warm-up", &white);
    if (!figures.add(figures.warm, first, white) || !session.backToTitle())
        return false;
    session.click(session.at(kMenuArrow));
    SleepMs(options.menuMs);
    const double glossary =
        session.timeClick(session.at(kGlossaryButton), references.glossary, "glossary opened", &white);
    return figures.add(figures.glossary, glossary, white);
}

bool parse(int argc, char **argv, Options &options)
{
    const bool read = bench::Arguments()
                          .flag("--verbose", options.verbose)
                          .text("--coursebook", options.coursebook)
                          .text("--content", options.content)
                          .text("--log-dir", options.logDir)
                          .number("--runs", options.runs)
                          .number("--cold-ms", options.coldMs)
                          .number("--warm-ms", options.warmMs)
                          .number("--later", options.later)
                          .number("--menu-ms", options.menuMs)
                          .number("--timeout-ms", options.timeoutMs)
                          .parse(argc, argv);
    return read && !options.coursebook.empty() && !options.content.empty() && options.runs > 0 && options.later >= 0;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: bench_click --coursebook PATH --content DIR [--runs N] [--cold-ms MS]\n"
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
    bench::PrintRow(label, figures.cold, kLabelWidth);
    std::snprintf(label, sizeof label, "first click, %.1f s after the first paint (warmed)", options.warmMs / 1000.0);
    bench::PrintRow(label, figures.warm, kLabelWidth);
    bench::PrintRow("later clicks (back through МОДУЛЬ)", figures.later, kLabelWidth);
    bench::PrintRow("glossary first opened (modules menu's button)", figures.glossary, kLabelWidth);
    std::printf("white flashes before the page (browser's white shown): %d of %d clicks\n", figures.whiteFlashes,
                figures.clicks);
    if (failures)
        std::printf("%d run(s) failed and are left out\n", failures);
    return failures ? 1 : 0;
}
