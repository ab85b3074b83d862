#!/bin/sh
# CPU time of the title screen at rest against a bare window that shows the
# same background and animated thumbnail (bench_bare_window --thumbnail). Each program is
# started on a private Xvfb, left SETTLE seconds, then the CPU time of its
# whole process tree (utime + stime of every process below it) is taken over
# WINDOW seconds. Builds nothing:
#   cmake --build BUILD --target coursebook bench_bare_window
# Usage: bench/idle_cpu.sh [BUILD_DIR] [CONTENT_DIR]; environment SETTLE (5), WINDOW (10), RUNS (3).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
content=$(cd "${2:-$here/../sample}" && pwd)
for program in coursebook bench/bench_bare_window; do
    [ -x "$build/$program" ] || { echo "missing $build/$program; build it first" >&2; exit 2; }
done
if [ -z "${BENCH_ON_XVFB:-}" ]; then
    BENCH_ON_XVFB=1 exec "$here/../tests/with-xvfb.sh" sh "$0" "$build" "$content"
fi
settle=${SETTLE:-5} window=${WINDOW:-10} runs=${RUNS:-3}
hz=$(getconf CLK_TCK)

# Clock ticks used so far by $1 and every process below it.
tree_ticks() {
    # cat goes on past processes that end while it reads.
    cat /proc/[0-9]*/stat 2>/dev/null | awk -v root="$1" '
        {
            pid = $1; line = $0; sub(/^[0-9]+ \(.*\) /, "", line); split(line, f, " ")
            parent[pid] = f[2]; ticks[pid] = f[12] + f[13]
        }
        END {
            total = 0
            for (p in ticks) {
                q = p
                while (q != "" && q != root && q != 0 && q != 1) q = parent[q]
                if (q == root) total += ticks[p]
            }
            print total
        }'
}

measure() {
    name=$1; shift
    i=0
    while [ "$i" -lt "$runs" ]; do
        (cd "$content" && exec "$@" >/dev/null 2>&1) &
        pid=$!
        sleep "$settle"
        before=$(tree_ticks "$pid")
        sleep "$window"
        after=$(tree_ticks "$pid")
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        echo "$name $before $after" | awk -v hz="$hz" -v w="$window" '{ printf "%-14s %6.1f ms CPU per second at rest\n", $1, ($3 - $2) * 1000 / hz / w }'
        i=$((i + 1))
    done
}

echo "CPU at rest, $settle s after start, over $window s (tree of each program), $runs runs each"
measure bare_window "$build/bench/bench_bare_window" --thumbnail
measure coursebook "$build/coursebook"
