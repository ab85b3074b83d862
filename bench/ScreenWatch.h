#pragma once
// What the benchmarks that drive a program from outside share: a clock, the
// lines of figures they print, starting and ending the program's process
// tree, and reading the pixels of the X root window (a private Xvfb) to see
// what is on the screen.
#include <QImage>
#include <QPoint>

#include <string>
#include <sys/types.h>
#include <vector>

typedef struct _XDisplay Display; // as Xlib.h has it, which defines macros Qt must not see

namespace bench {

double NowMs(); // monotonic
void SleepMs(double ms);
double Median(std::vector<double> values);
// One figure's line: the label padded to `width` characters, the median and
// the range of `values` in milliseconds; nothing if there are no values.
void PrintRow(const char *label, const std::vector<double> &values, int width);

bool NearColour(QRgb a, QRgb b, int tolerance);

// A point of a picture and the colour it has there.
struct Probe {
    int x, y;
    QRgb expected;
};

// The title screen's background picture (from the resources) and probe
// points on it: even spots clear of the screen's controls, neither black
// (the empty root window) nor white. Empty probes if the picture is missing.
struct TitleProbes {
    QImage picture;
    std::vector<Probe> probes;
};
TitleProbes ChooseTitleProbes();

class ScreenProbe {
public:
    explicit ScreenProbe(Display *display);

    int width() const;
    int height() const;
    QRgb pixel(int x, int y) const;
    // One row of the root window, `width` pixels from (x, y).
    std::vector<QRgb> row(int x, int y, int width) const;
    // Every probe shows its colour, the picture being placed at `origin`.
    bool shows(const std::vector<Probe> &probes, QPoint origin) const;
    // No probe shows its colour.
    bool clear(const std::vector<Probe> &probes, QPoint origin) const;

private:
    QRgb toRgb(unsigned long value) const;

    Display *m_display;
    unsigned long m_root; // the root window
    unsigned long m_masks[3];
};

// Starts `path` in `dir` with standard output and error appended to
// `logFile` (nothing kept if empty); -1 and a message if it cannot start.
pid_t Spawn(const std::string &path, const std::string &dir, const std::string &logFile);

// Ends the program and everything it started: a polite request first, then
// SIGKILL for whatever is left. The caller must be a child subreaper
// (prctl PR_SET_CHILD_SUBREAPER), so that helpers left behind by their
// parent become its own children and are reaped here.
void EndTree(pid_t root);

} // namespace bench
