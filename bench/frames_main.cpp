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
// Prints "SHOWN SPAN": how many numbers were seen between the first and the
// last seen, and how many that span holds (every picture shown: equal).
#include "ScreenWatch.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

constexpr int SourceWidth = 420, SourceHeight = 315;
constexpr int Bits = 10, BlockWidth = 42;
constexpr int BitsRow = 8, InvertedRow = 24; // middles of the two bands, in the source

bool parseRect(const char *text, int rect[4])
{
    return std::sscanf(text, "%d,%d,%d,%d", &rect[0], &rect[1], &rect[2], &rect[3]) == 4 && rect[2] > 0
        && rect[3] > 0;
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
    int rect[4] = {};
    double seconds = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rect") && parseRect(argv[i + 1], rect))
            continue;
        if (!std::strcmp(argv[i], "--seconds") && (seconds = std::atof(argv[i + 1])) > 0)
            continue;
        std::fprintf(stderr, "usage: %s --rect X,Y,W,H --seconds S\n", argv[0]);
        return 2;
    }
    if (seconds <= 0 || rect[2] <= 0) {
        std::fprintf(stderr, "usage: %s --rect X,Y,W,H --seconds S\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    const bench::ScreenProbe screen(display);
    std::set<int> seen;
    const double end = bench::NowMs() + seconds * 1000;
    while (bench::NowMs() < end) {
        const int number = readNumber(screen, rect);
        if (number >= 0)
            seen.insert(number);
        bench::SleepMs(3);
    }
    XCloseDisplay(display);
    if (seen.empty()) {
        std::printf("0 0\n");
        return 0;
    }
    std::printf("%zu %d\n", seen.size(), *seen.rbegin() - *seen.begin() + 1);
    return 0;
}
