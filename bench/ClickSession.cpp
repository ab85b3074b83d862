/*
 * Drives a started course book with XTest pointer events and times how long the screen takes to
 * show what a click should bring. start waits for the title probes to be gone, spawns the program
 * and polls for the title. click and moveTo send the pointer events. grab samples sixteen full
 * rows, settled waits for them to stop changing, and timeClick compares fresh grabs against a
 * settled page. The pid is kept so that the destructor can end the program's whole tree.
 */
#include "ClickSession.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <sys/wait.h>

namespace bench {

namespace {

const QPoint kModuleButton{600, 585}; // "МОДУЛЬ" of the page window, in it
// Where the pointer rests while a page comes up: on the root window, over
// no control of the course book (or the glossary's empty caption strip).
const QPoint kPark{1, 1};

constexpr int kSampleRows = 16;
constexpr int kColourTolerance = 16;
// A page is shown when at most this share of the pixels the click changes
// differs from the settled page (antialiasing of a moving caret, ...).
constexpr double kMismatchAllowed = 0.01;

bool isWhite(QRgb colour)
{
    return qRed(colour) >= 250 && qGreen(colour) >= 250 && qBlue(colour) >= 250;
}

} // namespace

ClickSession::ClickSession(Display *display, const ScreenProbe &screen, const TitleProbes &title,
                           const ClickOptions &options)
    : m_display(display), m_screen(screen), m_title(title), m_options(options),
      m_origin((screen.width() - 800) / 2, (screen.height() - 600) / 2)
{
}

ClickSession::~ClickSession()
{
    if (m_pid > 0)
        EndTree(m_pid);
}

double ClickSession::start(const std::string &logName)
{
    const double clearDeadline = NowMs() + 5000;
    // A title left from an earlier session gets up to five seconds to go, so it is not timed as
    // this one's.
    while (!m_screen.clear(m_title.probes, m_origin) && NowMs() < clearDeadline)
        SleepMs(10);
    const std::string log = m_options.logDir.empty() ? std::string() : m_options.logDir + "/" + logName;
    m_pid = Spawn(m_options.coursebook, m_options.content, log);
    if (m_pid < 0)
        return -1;
    return waitForTitle();
}

double ClickSession::waitForTitle()
{
    const double deadline = NowMs() + m_options.timeoutMs;
    while (NowMs() < deadline) {
        // The time is taken before the look, so a slow read of the probes adds nothing to the
        // result.
        const double polled = NowMs();
        if (m_screen.shows(m_title.probes, m_origin))
            return polled;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            std::fprintf(stderr, "the course book ended\n");
            // waitpid has reaped the ended child; -1 keeps the destructor from ending a tree that
            // is gone.
            m_pid = -1;
            return -1;
        }
        SleepMs(2);
    }
    std::fprintf(stderr, "the title screen did not show within %d ms\n", m_options.timeoutMs);
    return -1;
}

double ClickSession::click(QPoint where)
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

Rows ClickSession::grab() const
{
    Rows rows;
    // Rows sit in the middle of sixteen equal bands: for a height of 1080, y runs 33, 101, ...
    // 1046.
    for (int i = 0; i < kSampleRows; ++i)
        rows.push_back(m_screen.row(0, (2 * i + 1) * m_screen.height() / (2 * kSampleRows), m_screen.width()));
    return rows;
}

Rows ClickSession::settled(int minMs) const
{
    SleepMs(minMs);
    Rows last = grab();
    // Grabs every 300 ms until two grabs in a row match, and gives up after twenty tries with the
    // latest grab.
    for (int i = 0; i < 20; ++i) {
        SleepMs(300);
        Rows now = grab();
        if (now == last)
            return now;
        last = std::move(now);
    }
    return last;
}

double ClickSession::timeClick(QPoint where, const Rows &page, const char *what, bool *flashedWhite)
{
    *flashedWhite = false;
    moveTo(where);
    SleepMs(150);
    const Rows before = grab();
    std::vector<std::pair<int, int>> changing; // row, column
    for (size_t r = 0; r < page.size(); ++r)
        for (size_t c = 0; c < page[r].size() && c < before[r].size(); ++c)
            if (!NearColour(page[r][c], before[r][c], kColourTolerance))
                changing.emplace_back(int(r), int(c));
    // Only pixels where the page differs from the screen before the click are watched; fewer than
    // 100 are refused as too few to tell the page by.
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
        size_t differ = 0, moved = 0, white = 0;
        for (const auto &[r, c] : changing) {
            if (isWhite(now[r][c]) && !isWhite(page[r][c]) && !isWhite(before[r][c]))
                ++white;
            if (!NearColour(now[r][c], page[r][c], kColourTolerance))
                ++differ;
            if (!NearColour(now[r][c], before[r][c], kColourTolerance))
                ++moved;
        }
        // More than half of the watched pixels off the old screen marks when the screen first
        // changed.
        if (firstChange < 0 && moved > changing.size() / 2)
            firstChange = polled - pressed;
        if (white > changing.size() / 10)
            *flashedWhite = true;
        // With 2000 watched pixels the page counts as shown once at most 20 of them still differ
        // from it.
        if (differ <= changing.size() * kMismatchAllowed) {
            if (m_options.verbose)
                std::printf("  %-22s screen changed %7.1f ms, page shown %7.1f ms (%zu pixels watched)%s\n", what,
                            firstChange, polled - pressed, changing.size(), *flashedWhite ? ", flashed white" : "");
            return polled - pressed;
        }
        SleepMs(2);
    }
    std::fprintf(stderr, "%s: the page did not show within %d ms\n", what, m_options.timeoutMs);
    return -1;
}

bool ClickSession::backToTitle()
{
    click(at(kModuleButton));
    if (waitForTitle() < 0)
        return false;
    SleepMs(300);
    return true;
}

void ClickSession::moveTo(QPoint where)
{
    // Moves to absolute coordinates on the default screen, so the caller gives screen positions
    // (see at).
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), where.x(), where.y(), CurrentTime);
    XFlush(m_display);
}

} // namespace bench
