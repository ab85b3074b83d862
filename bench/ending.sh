#!/bin/sh
# The end of the course book (bench_ending): a second copy started while one
# is on view, and «Выход» after a page and the video, timed to the display
# back, to the program's end and to the end of every process it started; what
# each run printed on standard error and what it left in the temporary folder.
# The programs are started without a runtime folder (XDG_RUNTIME_DIR unset,
# as from `su`, a service or a container), once with a home folder they can
# write and once with one they cannot.
# Runs on a private Xorg with the dummy driver, where the display really
# switches (needs root); otherwise on a private Xvfb, where it does not.
# Builds nothing:
#   cmake --build BUILD --target coursebook coursebook-display-guard coursebook-webengine coursebook-media bench_ending
# Usage: bench/ending.sh [BUILD_DIR] [CONTENT_DIR]; environment RUNS (5), COPIES (10).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
content=$(cd "${2:-$here/../sample}" && pwd)
for program in coursebook bench/bench_ending; do
    [ -x "$build/$program" ] || { echo "missing $build/$program; build it first" >&2; exit 2; }
done
if [ -z "${BENCH_ON_X:-}" ]; then
    export BENCH_ON_X=1
    "$here/../tests/display/with-xorg-dummy.sh" sh "$0" "$build" "$content" && exit 0
    status=$?
    [ "$status" = 77 ] || exit "$status"
    echo "(no Xorg with the dummy driver here: on Xvfb, where the display does not switch)"
    exec "$here/../tests/with-xvfb.sh" sh "$0" "$build" "$content"
fi

echo "machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
work=$(mktemp -d /tmp/bench-ending.XXXXXX)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

# name, then the home folder
round() {
    mkdir -p "$work/$1/tmp"
    echo
    echo "== home folder $1"
    env -u XDG_RUNTIME_DIR HOME="$2" TMPDIR="$work/$1/tmp" "$build/bench/bench_ending" \
        --coursebook "$build/coursebook" --content "$content" --log-dir "$work/$1/logs" \
        --runs "${RUNS:-5}" --copies "${COPIES:-10}" || true
    echo "left in the temporary folder: $(ls -A "$work/$1/tmp" | tr '\n' ' ')"
}

mkdir "$work/home"
round "that can be written" "$work/home"
# One that cannot be written, even by root: under /proc.
if [ "$(id -u)" = 0 ]; then
    round "that cannot be written" /proc/self/nonexistent-home
else
    mkdir "$work/readonly-home"
    chmod 0500 "$work/readonly-home"
    round "that cannot be written" "$work/readonly-home"
fi
