#!/bin/bash
# The real course book on a Wayland desktop (run under
# with-weston-xwayland.sh): it starts as an X11 program through Xwayland,
# shows the title screen at its designed size, brings up the web engine, and
# leaves the outputs as they were when it ends. Modes are not switched there.
# (Input cannot be sent: XTEST ends Xwayland on weston's headless back-end.)
# Usage: program_wayland.sh COURSEBOOK CONTENT_FOLDER
set -u
. "$(dirname "$0")/program_helpers.sh"
bin=$1
content=$2
log=/tmp/coursebook-wayland.log

outputs() { xrandr | grep -v '^Screen'; xdpyinfo | awk '/dimensions:/ {print $2; exit}'; }

for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
before=$(outputs)
cd "$content" || fail "no content folder"
"$bin" >"$log" 2>&1 &
pid=$!
title=
for _ in $(seq 100); do
    title=$(xdotool search --onlyvisible --name '^Form3$' 2>/dev/null | head -n 1)
    [ -n "$title" ] && break
    sleep 0.1
done
[ -n "$title" ] || fail "no title screen on Xwayland"
size=$(xdotool getwindowgeometry "$title" | awk '/Geometry:/ {print $2}')
[ "$size" = 800x600 ] || fail "title screen is $size"
sleep 4   # the web engine starts a second after the first paint
kill -0 "$pid" 2>/dev/null || fail "the course book ended by itself: $(tail -n 3 "$log")"
[ "$(outputs)" = "$before" ] || fail "outputs changed while running"
kill -TERM "$pid"
wait "$pid"
pid=
[ "$(outputs)" = "$before" ] || fail "outputs changed after the end"
grep -qi 'could not\|failed\|error' "$log" && fail "messages on standard error: $(head -n 5 "$log")"
echo "PASS: Wayland desktop through Xwayland"
