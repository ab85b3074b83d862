// Video picture counter: watches the X root window (DISPLAY) where a video
// made by bench/video.sh is shown and tells how many of its pictures reached
// the screen. Each picture of that video carries its number in a strip at its
// top: bit k (k = 0..9, least significant first) is a block 42 pixels wide at
// x = 42 k of a 420 x 315 picture, white in rows 0-15 for a one, and the same
// block inverted in rows 16-31. Two rows of the screen are read every 3 ms;
// a reading counts when every block of the second row is the opposite of the
// first (a picture half drawn or smeared by the codec does not).
//
// Usage: bench_video_frames --rect X,Y,W,H --seconds S
//   X,Y,W,H  where the video is on the screen (it is scaled to W x H)
// Prints "SHOWN SPAN UNWATCHED": how many numbers were seen between the first
// and the last seen, how many that span holds (every picture shown: equal),
// and how many of the missing ones fell where the counter itself was held up
// (a loaded machine) for more than 20 ms, so that they may have been shown.
#include "Arguments.h"
#include "ScreenWatch.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int SourceWidth = 420, SourceHeight = 315;
constexpr int Bits = 10, BlockWidth = 42;
constexpr int BitsRow = 8, InvertedRow = 24; // middles of the two bands, in the source

constexpr double PollMs = 3;
// A reading this long after the one before left the screen unwatched long
// enough for a picture to come and go: the counter itself was held up.
constexpr double UnwatchedMs = 20;

struct Reading {
    double atMs;
    int number; // -1: not readable
};

struct Count {
    int shown = 0;     // numbers seen, between the first and the last seen
    int span = 0;      // numbers from the first seen to the last
    int unwatched = 0; // numbers not seen while the counter was held up
};

// A number not seen was on the screen for less than a reading's interval,
// or not at all, unless the readings between its neighbours' left a gap.
Count countPictures(const std::vector<Reading> &readings)
{
    Count count;
    std::set<int> seen;
    for (const Reading &reading : readings)
        if (reading.number >= 0)
            seen.insert(reading.number);
    if (seen.empty())
        return count;
    count.shown = int(seen.size());
    count.span = *seen.rbegin() - *seen.begin() + 1;
    for (int number = *seen.begin(); number <= *seen.rbegin(); ++number) {
        if (seen.count(number))
            continue;
        // From the last reading of an earlier picture to the first of a later one.
        size_t from = 0, to = readings.size() - 1;
        for (size_t i = 0; i < readings.size(); ++i) {
            if (readings[i].number >= 0 && readings[i].number < number)
                from = i;
            if (readings[i].number > number) {
                to = i;
                break;
            }
        }
        for (size_t i = from + 1; i <= to; ++i)
            if (readings[i].atMs - readings[i - 1].atMs > UnwatchedMs) {
                ++count.unwatched;
                break;
            }
    }
    return count;
}

bool parseRect(const char *text, int rect[4])
{
    return std::sscanf(text, "%d,%d,%d,%d", &rect[0], &rect[1], &rect[2], &rect[3]) == 4 && rect[2] > 0 && rect[3] > 0;
}

bool bright(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 3 * 128;
}

// The picture's number on the screen now, or -1 when it cannot be read.
int readNumber(const bench::ScreenProbe &screen, const int rect[4])
{
    const auto screenY = [&](int sourceY) { return rect[1] + (2 * sourceY + 1) * rect[3] / (2 * SourceHeight); };
    const std::vector<QRgb> bits = screen.row(rect[0], screenY(BitsRow), rect[2]);
    const std::vector<QRgb> inverted = screen.row(rect[0], screenY(InvertedRow), rect[2]);
    if (int(bits.size()) != rect[2] || int(inverted.size()) != rect[2])
        return -1;
    int number = 0;
    for (int k = 0; k < Bits; ++k) {
        const int x = (2 * (BlockWidth * k) + BlockWidth) * rect[2] / (2 * SourceWidth);
        const bool one = bright(bits[x]);
        if (one == bright(inverted[x]))
            return -1;
        number |= int(one) << k;
    }
    return number;
}

} // namespace

int main(int argc, char **argv)
{
    std::string rectText;
    double seconds = 0;
    int rect[4] = {};
    if (!bench::Arguments().text("--rect", rectText).number("--seconds", seconds).parse(argc, argv)
        || !parseRect(rectText.c_str(), rect) || seconds <= 0) {
        std::fprintf(stderr, "usage: %s --rect X,Y,W,H --seconds S\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    const bench::ScreenProbe screen(display);
    std::vector<Reading> readings;
    const double end = bench::NowMs() + seconds * 1000;
    while (bench::NowMs() < end) {
        const int number = readNumber(screen, rect);
        readings.push_back({bench::NowMs(), number});
        bench::SleepMs(PollMs);
    }
    XCloseDisplay(display);
    const Count count = countPictures(readings);
    std::printf("%d %d %d\n", count.shown, count.span, count.unwatched);
    return 0;
}
