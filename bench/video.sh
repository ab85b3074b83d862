#!/bin/sh
# The video figure: CPU and memory while the course video plays, the course
# book against gst-launch-1.0 playbin showing the same file in an X window
# with the same pixels (the 420 x 315 frames scaled to 800 x 600, as in the
# player's full-screen layouts). Runs are interleaved; medians are printed
# with the ratio. Builds nothing: cmake --build BUILD --target coursebook
# Usage: bench/video.sh [BUILD_DIR] [CONTENT_DIR]
# Environment: RUNS (default 3), SECONDS_PLAYED (default 15).
set -eu
[ -n "${BENCH_TRACE:-}" ] && set -x
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
content=$(cd "${2:-$here/../sample}" && pwd)
runs=${RUNS:-3}
played=${SECONDS_PLAYED:-15}
video="$content/Zadani/Tourism420x315.avi"

for tool in xdotool xwininfo gst-launch-1.0; do
    command -v $tool >/dev/null || { echo "missing $tool" >&2; exit 2; }
done
[ -x "$build/coursebook" ] || { echo "missing $build/coursebook; build it first" >&2; exit 2; }
[ -f "$video" ] || { echo "missing $video" >&2; exit 2; }

if [ -z "${BENCH_ON_XVFB:-}" ]; then
    BENCH_ON_XVFB=1 XVFB_SCREEN=1280x1024x24 exec "$here/../tests/with-xvfb.sh" sh "$0" "$build" "$content"
fi

ticks=$(getconf CLK_TCK)
# CPU seconds (user + system) the process has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# Waits SECONDS_PLAYED while the process plays; prints "cpu_seconds rss_mib".
measure() {
    before=$(cpu_ticks "$1")
    sleep "$played"
    after=$(cpu_ticks "$1")
    echo "$before $after $(rss_kib "$1")" | awk -v t="$ticks" '{ printf "%.2f %.1f\n", ($2 - $1) / t, $3 / 1024 }'
}

coursebook_run() {
    cd "$content"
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
    echo "$(measure "$pid") $(cat "$out/before")"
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
    # The reference must show the video, or it measures nothing.
    xwininfo -root -tree | grep -q '"gst-launch-1.0".* 800x600+' ||
        { echo "gst-launch-1.0 shows no 800 x 600 window (is gstreamer1.0-x installed?)" >&2; exit 2; }
    measure "$pid"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

out=$(mktemp -d)
i=0
while [ "$i" -lt "$runs" ]; do
    coursebook_run >>"$out/book"
    gst_run >>"$out/gst"
    i=$((i + 1))
done

# Book lines: CPU s, RSS MiB while playing, RSS KiB before the video opened.
awk '{ printf "%.1f\n", $2 - $3 / 1024 }' "$out/book" >"$out/added"
book_cpu=$(cut -d' ' -f1 "$out/book" | median)
book_rss=$(cut -d' ' -f2 "$out/book" | median)
book_added=$(median <"$out/added")
gst_cpu=$(cut -d' ' -f1 "$out/gst" | median)
gst_rss=$(cut -d' ' -f2 "$out/gst" | median)

echo "CPU seconds and RSS (MiB, main process) over $played s of play, medians of $runs interleaved runs"
printf '%-44s %8s %8s %14s\n' "" "CPU s" "RSS MiB" "added by video"
printf '%-44s %8s %8s %14s\n' "course book, full-screen layout" "$book_cpu" "$book_rss" "$book_added"
printf '%-44s %8s %8s\n' "gst-launch-1.0 playbin" "$gst_cpu" "$gst_rss"
echo "$book_cpu $gst_cpu $book_rss $gst_rss $book_added" |
    awk '{ printf "ratio: CPU %.2fx, RSS %.2fx (what the video adds to the course book: %.2fx)\n", $1 / $2, $3 / $4, $5 / $4 }'
rm -rf "$out"
