#pragma once
// One session of the course book driven from outside for bench_click: the
// program started from its content folder on the X server of DISPLAY, clicks
// sent with XTest, and the screen read back to see when a page shows.
#include "ScreenWatch.h"

#include <QPoint>

#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

struct ClickOptions {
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

// Sample rows of the whole screen, each a full row of pixels.
using Rows = std::vector<std::vector<QRgb>>;

class ClickSession {
public:
    // All screens are 800x600 and centred on the X screen.
    ClickSession(Display *display, const ScreenProbe &screen, const TitleProbes &title, const ClickOptions &options);
    // Ends the program and everything it started.
    ~ClickSession();
    ClickSession(const ClickSession &) = delete;
    ClickSession &operator=(const ClickSession &) = delete;

    // Starts the program; the time of its first paint, or a negative value.
    double start(const std::string &logName);
    // The time the title screen shows, or a negative value.
    double waitForTitle();
    // Moves the pointer there first (a hot spot shows its picture), then
    // presses and releases; the time of the press. The pointer then rests
    // on the root window.
    double click(QPoint where);
    Rows grab() const;
    // The screen once it stops changing, at least `minMs` after now.
    Rows settled(int minMs) const;
    // Clicks at `where` and returns the milliseconds from the press until
    // the screen shows `page`; negative if it never does. Notes a white
    // flash: on the way, a tenth of the watched pixels white where neither
    // the screen before nor the page is.
    double timeClick(QPoint where, const Rows &page, const char *what, bool *flashedWhite);
    // "МОДУЛЬ", then the title screen again.
    bool backToTitle();

    // A point given in window coordinates, on the screen.
    QPoint at(QPoint inWindow) const { return m_origin + inWindow; }

private:
    void moveTo(QPoint where);

    Display *m_display;
    const ScreenProbe &m_screen;
    const TitleProbes &m_title;
    const ClickOptions &m_options;
    QPoint m_origin;
    pid_t m_pid = -1;
};

} // namespace bench
