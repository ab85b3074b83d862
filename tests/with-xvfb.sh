#!/bin/sh
# Runs one command under a private Xvfb server: 1280x1024 at 24 bits unless
# XVFB_SCREEN says otherwise; XVFB_ARGS adds options for Xvfb.
# Xvfb picks a free display itself (-displayfd), so tests may run in parallel.
set -e
fifo=$(mktemp -u)
mkfifo "$fifo"
# shellcheck disable=SC2086
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp ${XVFB_ARGS:-} 3>"$fifo" >/dev/null 2>&1 &
xpid=$!
read -r disp <"$fifo"
rm -f "$fifo"
trap 'kill $xpid 2>/dev/null || true' EXIT INT TERM
export DISPLAY=":$disp"
export QT_QPA_PLATFORM=xcb
"$@"
