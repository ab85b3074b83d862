#!/bin/sh
# Runs the start-up and interaction benchmark from a build directory under a
# private Xvfb (1280x1024, 24 bits) and prints the figures. Builds nothing:
#   cmake --build BUILD --target coursebook bench_bare_window bench_startup bench_click bench_interaction
# Usage: bench/run.sh [BUILD_DIR] [CONTENT_DIR]
#   BUILD_DIR    default the build folder next to this script (../build)
#   CONTENT_DIR  default the sample course next to this script (../sample)
# Environment: RUNS (start-up runs per program, default 7), SETTLE_MS (memory
# again this long after the first paint, default 3000), HOVERS (default 200),
# CLICK_RUNS (sessions of each kind for the clicks, default 5), LOG_DIR (keep
# the programs' output there), SCREEN_READER=1 (the clicks with accessibility
# on, as while a screen reader listens: tests/with-atspi.sh).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
content=$(cd "${2:-$here/../sample}" && pwd)

for program in coursebook bench/bench_bare_window bench/bench_startup bench/bench_click bench/bench_interaction; do
    if [ ! -x "$build/$program" ]; then
        echo "missing $build/$program; build it first" >&2
        exit 2
    fi
done

# Everything below runs on one private Xvfb; -br: a black root window, which
# no probe of the background picture matches.
if [ -z "${BENCH_ON_XVFB:-}" ]; then
    BENCH_ON_XVFB=1 XVFB_ARGS=-br exec "$here/../tests/with-xvfb.sh" sh "$0" "$build" "$content"
fi

echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "build:   $build"
echo "content: $content"

log_args=""
if [ -n "${LOG_DIR:-}" ]; then
    mkdir -p "$LOG_DIR"
    log_args="--log-dir $LOG_DIR"
fi

# shellcheck disable=SC2086
"$build/bench/bench_startup" --bare "$build/bench/bench_bare_window" --coursebook "$build/coursebook" \
    --content "$content" --runs "${RUNS:-7}" --settle-ms "${SETTLE_MS:-3000}" $log_args

echo
# Each session is a program of its own, clicked from outside (XTest) and
# timed to the page's pixels on this X server.
listening=""
[ -n "${SCREEN_READER:-}" ] && listening="$here/../tests/with-atspi.sh"
# shellcheck disable=SC2086
$listening "$build/bench/bench_click" --coursebook "$build/coursebook" --content "$content" --runs "${CLICK_RUNS:-5}" \
    $log_args

echo
echo "Title screen in-process (hover: handler reads and decodes the picture, then repaint)"
"$build/bench/bench_interaction" --content "$content" --hovers "${HOVERS:-200}" \
    2>>"${LOG_DIR:-/tmp}/bench_interaction.log"
