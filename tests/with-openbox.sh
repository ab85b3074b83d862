#!/bin/sh
# Runs one command with the openbox window manager managing $DISPLAY (start
# the X server first, e.g. tests/with-xvfb.sh tests/with-openbox.sh CMD).
# Exits with the command's status; 77 (skipped) without openbox.
set -u
if ! command -v openbox >/dev/null; then
    echo "with-openbox.sh: openbox is not installed; skipped" >&2
    exit 77
fi
conf=$(mktemp -d /tmp/openbox.XXXXXX)
# A home of its own: no user settings, no autostart programs.
HOME="$conf" XDG_CONFIG_HOME="$conf" openbox --sm-disable >"$conf/openbox.log" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; wait $wm 2>/dev/null; rm -rf "$conf"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# Managing once it has announced itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$@"
