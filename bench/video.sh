#!/bin/sh
# The video figure: CPU and memory while the course video plays, and the
# share of its pictures that reach the screen, the course book against
# gst-launch-1.0 playbin showing the same file in an X window with the same
# pixels (the 420 x 315 frames scaled to 800 x 600, as in the player's
# full-screen layouts). Both play a copy of the course video re-encoded as
# the original (MPEG-4 part 2 and its sound) with each picture's number in a
# strip at its top, which bench_video_frames reads off the screen. Runs are
# interleaved; medians are printed with the ratio. Builds nothing:
#   cmake --build BUILD --target coursebook bench_video_frames
# Usage: bench/video.sh [BUILD_DIR] [CONTENT_DIR]
# Environment: RUNS (default 3), SECONDS_PLAYED (default 15).
set -eu
[ -n "${BENCH_TRACE:-}" ] && set -x
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
content=$(cd "${2:-$here/../sample}" && pwd)
runs=${RUNS:-3}
played=${SECONDS_PLAYED:-15}

for tool in xdotool xwininfo gst-launch-1.0 ffmpeg; do
    command -v $tool >/dev/null || { echo "missing $tool" >&2; exit 2; }
done
for program in coursebook bench/bench_video_frames; do
    [ -x "$build/$program" ] || { echo "missing $build/$program; build it first" >&2; exit 2; }
done
[ -f "$content/Zadani/Tourism420x315.avi" ] || { echo "missing $content/Zadani/Tourism420x315.avi" >&2; exit 2; }

if [ -z "${BENCH_ON_XVFB:-}" ]; then
    BENCH_ON_XVFB=1 XVFB_SCREEN=1280x1024x24 exec "$here/../tests/with-xvfb.sh" sh "$0" "$build" "$content"
fi

echo "machine: $(nproc) CPUs usable, load average $(cut -d' ' -f1-3 /proc/loadavg)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The course as it is, but for the numbered video.
course="$out/course"
mkdir -p "$course/Zadani"
for entry in "$content"/*; do
    [ "$(basename "$entry")" = Zadani ] || ln -s "$entry" "$course/"
done
video="$course/Zadani/Tourism420x315.avi"
# Bit k of the picture's number: a block 42 pixels wide at x = 42 k, white in
# rows 0-15 for a one and the opposite in rows 16-31 (bench/frames_main.cpp).
bit='bitand(floor(N/pow(2\,floor(X/42)))\,1)'
ffmpeg -hide_banner -loglevel error -nostdin -y -i "$content/Zadani/Tourism420x315.avi" -filter_complex \
    "[0:v]split[picture][strip];[strip]crop=420:32:0:0,geq=lum='if(lt(Y\,16)\,16+219*$bit\,235-219*$bit)':cb=128:cr=128[code];[picture][code]overlay[out]" \
    -map '[out]' -map '0:a?' -c:v mpeg4 -vtag DIVX -b:v 460k -c:a copy "$video"

ticks=$(getconf CLK_TCK)
# CPU seconds (user + system) the process has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# Waits SECONDS_PLAYED while the process plays its video at X,Y (800 x 600)
# and counts the pictures shown; prints "cpu_seconds rss_mib shown span
# unwatched" (bench/frames_main.cpp).
measure() {
    "$build/bench/bench_video_frames" --rect "$2,$3,800,600" --seconds "$((played - 1))" >"$out/frames" &
    counter=$!
    before=$(cpu_ticks "$1")
    sleep "$played"
    after=$(cpu_ticks "$1")
    wait "$counter"
    echo "$before $after $(rss_kib "$1") $(cat "$out/frames")" |
        awk -v t="$ticks" '{ printf "%.2f %.1f %d %d %d\n", ($2 - $1) / t, $3 / 1024, $4, $5, $6 }'
}

coursebook_run() {
    cd "$course"
    "$build/coursebook" >/dev/null 2>&1 &
    pid=$!
    sleep 4 # start-up and the engine's warm-up are over
    rss_kib "$pid" >"$out/before"
    # The title screen (800 x 600) and the player (499 x 416) are centred on
    # the 1280 x 1024 screen: the video thumbnail, then the full-screen control.
    xdotool mousemove 930 537 click 1
    sleep 1
    xdotool mousemove 855 657 click 1
    sleep 0.5
    echo "$(measure "$pid" 240 212) $(cat "$out/before")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

gst_run() {
    # The sound goes to a sink that drops it, as there is no sound device
    # here (playbin stops when a stream is left without a sink). The inner
    # quotes are gst-launch's own: without them it takes the first word of
    # each value as the sink and links the rest elsewhere.
    gst-launch-1.0 -q playbin uri="file://$video" 'audio-sink="fakesink sync=true"' \
        'video-sink="videoscale ! video/x-raw,width=800,height=600 ! ximagesink"' >/dev/null 2>&1 &
    pid=$!
    sleep 1.5
    # The reference must show the video, or it measures nothing; its place
    # on the screen is the line's last +X+Y.
    place=$(xwininfo -root -tree | grep '"gst-launch-1.0".* 800x600+' | head -n 1 |
        sed -n 's/.*+\([0-9-]*\)+\([0-9-]*\) *$/\1 \2/p')
    [ -n "$place" ] ||
        { echo "gst-launch-1.0 shows no 800 x 600 window (is gstreamer1.0-x installed?)" >&2; exit 2; }
    # shellcheck disable=SC2086
    measure "$pid" $place
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

i=0
while [ "$i" -lt "$runs" ]; do
    coursebook_run >>"$out/book"
    gst_run >>"$out/gst"
    i=$((i + 1))
done

# Lines: CPU s, RSS MiB while playing, pictures shown, pictures in the span
# watched, pictures missed while the counter was held up; the course book's
# add its RSS KiB before the video opened.
awk '{ printf "%.1f\n", $2 - $6 / 1024 }' "$out/book" >"$out/added"
book_cpu=$(cut -d' ' -f1 "$out/book" | median)
book_rss=$(cut -d' ' -f2 "$out/book" | median)
book_added=$(median <"$out/added")
gst_cpu=$(cut -d' ' -f1 "$out/gst" | median)
gst_rss=$(cut -d' ' -f2 "$out/gst" | median)
# Pictures shown, each run as "shown/span", the share of all runs together,
# and how many of the missing ones the counter may have missed itself.
shown() { awk '{ s = s sep $3 "/" $4; sep = " "; n += $3; m += $4; u += $5 }
               END { printf "%s (%.1f %%, %d while the counter was held up)", s, m ? 100 * n / m : 0, u }' "$1"; }

echo "CPU seconds and RSS (MiB, main process) over $played s of play, medians of $runs interleaved runs;"
echo "pictures shown of those the video has in the $((played - 1)) s watched, each run"
printf '%-34s %7s %8s %14s  %s\n' "" "CPU s" "RSS MiB" "added by video" "pictures shown"
printf '%-34s %7s %8s %14s  %s\n' "course book, full-screen layout" "$book_cpu" "$book_rss" "$book_added" \
    "$(shown "$out/book")"
printf '%-34s %7s %8s %14s  %s\n' "gst-launch-1.0 playbin" "$gst_cpu" "$gst_rss" "" "$(shown "$out/gst")"
echo "$book_cpu $gst_cpu $book_rss $gst_rss $book_added" |
    awk '{ printf "ratio: CPU %.2fx, RSS %.2fx (what the video adds to the course book: %.2fx)\n", $1 / $2, $3 / $4, $5 / $4 }'
