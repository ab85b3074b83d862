/*
 * Shared helpers for the benchmarks. They cover a monotonic clock and sleep, median and row
 * printing, picking probe points on the title picture, reading root-window pixels through Xlib,
 * and starting and ending the program's process tree. ChooseTitleProbes decodes the picture once
 * and picks even spots on it. ScreenProbe then compares the live root window at those spots,
 * offset by the window's origin, against the colours kept in each Probe. EndTree relies on
 * ProcessTree's reading of /proc to find what is still alive below the caller.
 */
#include "ScreenWatch.h"
#include "ProcessTree.h"

#include <QFile>
#include <QRect>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawn is handed this so the child inherits the caller's environment.
extern char **environ;

namespace bench {

double NowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void SleepMs(double ms)
{
    // Splits milliseconds into seconds and nanoseconds: 1500.5 ms gives 1 s and fmod 500.5 × 1e6 =
    // 500500000 ns.
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(std::fmod(ms, 1000.0) * 1e6)};
    nanosleep(&ts, nullptr);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // With an even count the two middle values are averaged: {1, 3, 5, 7} gives (3 + 5) / 2 = 4.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintRow(const char *label, const std::vector<double> &values, int width)
{
    if (values.empty())
        return;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    // Padded by characters, not bytes: the labels hold Cyrillic.
    int characters = 0;
    for (const char *c = label; *c; ++c)
        characters += (*c & 0xc0) != 0x80;
    // The padding is clamped at zero for labels longer than `width`; "%*s" with "" prints exactly
    // that many spaces.
    std::printf("%s%*s %8.1f ms   (N=%zu, %.1f-%.1f)\n", label, std::max(0, width - characters), "", Median(values),
                values.size(), *low, *high);
}

bool NearColour(QRgb a, QRgb b, int tolerance)
{
    // Each channel must be within tolerance on its own; alpha is not compared.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

namespace {

// Where the title screen has controls over the background: the hot spots,
// the exit button, the arrow, the video thumbnail and the photo album panel.
// Probes keep clear of them, so that only the background decides.
const QRect kCovered[] = {
    {91, 144, 190, 82}, {216, 274, 159, 73}, {366, 398, 178, 69}, {553, 501, 189, 69},
    {715, 9, 77, 31},   {751, 554, 49, 42},  {648, 288, 83, 77},  {76, 483, 127, 47},
};

// One probe in each of eight regions of the picture: the point whose 7x7
// neighbourhood is the most even, so that a decoder's rounding or a pixel of
// offset does not matter.
std::vector<Probe> chooseProbes(const QImage &picture)
{
    std::vector<Probe> probes;
    // Four columns by two rows give at most eight probes, fewer when a region has no acceptable
    // spot.
    const int columns = 4, rows = 2;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRect region(column * picture.width() / columns, row * picture.height() / rows,
                               picture.width() / columns, picture.height() / rows);
            int bestSpread = 1 << 30;
            Probe best{-1, -1, 0};
            // Candidates are sampled every 4 pixels. The 8-pixel margin keeps the 7x7 reads inside
            // the picture, and the 17x17 square tested below keeps 8 pixels away from any control.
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
                            // Spread is the largest single-channel difference from the centre
                            // anywhere in the 7x7 square.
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
            // The region is dropped when nothing qualified or the flattest spot still varies by
            // more than 12.
            if (best.x >= 0 && bestSpread <= 12)
                probes.push_back(best);
        }
    }
    return probes;
}

int channel(unsigned long value, unsigned long mask)
{
    // A zero mask would make the shift loop below run forever.
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const unsigned long bits = mask >> shift;
    // Scales the field to 0..255: mask 0xf800 gives shift 11 and bits 31, so a full field gives 31
    // × 255 / 31 = 255.
    return static_cast<int>(((value & mask) >> shift) * 255 / bits);
}

} // namespace

TitleProbes ChooseTitleProbes()
{
    TitleProbes title;
    QFile file(QStringLiteral(":/assets/title_background.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return title;
    // RGB32 makes pixel() return opaque colours comparable with the screen's. A picture that fails
    // to decode has width 0, so no probe is chosen.
    title.picture = QImage::fromData(file.readAll()).convertToFormat(QImage::Format_RGB32);
    title.probes = chooseProbes(title.picture);
    return title;
}

ScreenProbe::ScreenProbe(Display *display) : m_display(display), m_root(DefaultRootWindow(display))
{
    // Masks of the default visual; toRgb uses them to split a raw pixel value into channels.
    Visual *visual = DefaultVisual(display, DefaultScreen(display));
    m_masks[0] = visual->red_mask;
    m_masks[1] = visual->green_mask;
    m_masks[2] = visual->blue_mask;
}

int ScreenProbe::width() const
{
    return DisplayWidth(m_display, DefaultScreen(m_display));
}

int ScreenProbe::height() const
{
    return DisplayHeight(m_display, DefaultScreen(m_display));
}

QRgb ScreenProbe::toRgb(unsigned long value) const
{
    return qRgb(channel(value, m_masks[0]), channel(value, m_masks[1]), channel(value, m_masks[2]));
}

QRgb ScreenProbe::pixel(int x, int y) const
{
    // Each call is one server round trip; a failed read yields 0, which is black.
    XImage *image = XGetImage(m_display, m_root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return toRgb(value);
}

std::vector<QRgb> ScreenProbe::row(int x, int y, int width) const
{
    std::vector<QRgb> pixels;
    // The whole row is fetched in one request; on failure the result is empty.
    XImage *image = XGetImage(m_display, m_root, x, y, width, 1, AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(width);
    for (int i = 0; i < width; ++i)
        pixels.push_back(toRgb(XGetPixel(image, i, 0)));
    XDestroyImage(image);
    return pixels;
}

bool ScreenProbe::shows(const std::vector<Probe> &probes, QPoint origin) const
{
    // An empty probe list counts as shown.
    for (const Probe &probe : probes)
        if (!NearColour(pixel(origin.x() + probe.x, origin.y() + probe.y), probe.expected, 10))
            return false;
    return true;
}

bool ScreenProbe::clear(const std::vector<Probe> &probes, QPoint origin) const
{
    // This is not the negation of shows(): mid-transition, with some probes matching, both return
    // false.
    for (const Probe &probe : probes)
        if (NearColour(pixel(origin.x() + probe.x, origin.y() + probe.y), probe.expected, 10))
            return false;
    return true;
}

pid_t Spawn(const std::string &path, const std::string &dir, const std::string &logFile)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the child changes into `dir`; the caller's working directory is untouched.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    const char *log = logFile.empty() ? "/dev/null" : logFile.c_str();
    posix_spawn_file_actions_addopen(&actions, 1, log, O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must follow the open so that descriptor 2 shares the log just opened on descriptor 1.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number rather than setting errno, hence strerror(error).
    if (error != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", path.c_str(), std::strerror(error));
        return -1;
    }
    return pid;
}

void EndTree(pid_t root)
{
    // The root gets up to 3 s, polled every 5 ms, to exit after SIGTERM.
    kill(root, SIGTERM);
    int status = 0;
    double deadline = NowMs() + 3000;
    while (waitpid(root, &status, WNOHANG) == 0 && NowMs() < deadline)
        SleepMs(5);
    // Every descendant of the caller is then killed, not only the root's tree. Zombies are reaped
    // each pass, because until reaped they stay in /proc and the loop would not see the tree
    // empty.
    deadline = NowMs() + 5000;
    while (NowMs() < deadline) {
        std::vector<pid_t> left = ProcessTree(getpid());
        left.erase(left.begin()); // the caller
        if (left.empty())
            break;
        for (pid_t pid : left)
            kill(pid, SIGKILL);
        while (waitpid(-1, &status, WNOHANG) > 0) {
        }
        SleepMs(10);
    }
}

} // namespace bench
