#!/bin/sh
# The benchmarks as on a school PC with two cores and no GPU: bench/run.sh
# (start-up, clicks to the page's pixels, hover) and bench/video.sh (the
# video's CPU, memory and pictures shown), every process they start, the X
# server included, pinned to CPUs 0 and 1. Compare with the same scripts run
# without it. Builds nothing (see run.sh and video.sh for the targets).
# Usage: bench/two_cores.sh [BUILD_DIR] [CONTENT_DIR]; environment as for
# run.sh and video.sh; CPUS chooses other CPUs (default 0,1).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
command -v taskset >/dev/null || { echo "missing taskset (util-linux)" >&2; exit 2; }
cpus=${CPUS:-0,1}
# Both run even when a session of the first fails; then the exit code is not 0.
status=0
echo "== bench/run.sh on CPUs $cpus"
taskset -c "$cpus" sh "$here/run.sh" "$@" || status=$?
echo
echo "== bench/video.sh on CPUs $cpus"
taskset -c "$cpus" sh "$here/video.sh" "$@" || status=$?
exit "$status"
