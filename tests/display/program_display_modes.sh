#!/bin/bash
# The real course book on a display that can change modes (run under
# with-xorg-dummy.sh, which starts at 1280x1024): start-up switches to
# 800x600, the resolution button alternates 1024x768 and 800x600 and moves
# the menu, the close icon leaves 1024x768 after the program has ended; a
# second run killed with SIGTERM returns the display to the kept mode; a
# copy started while one runs brings that one to the front and ends, and the
# running one killed with SIGKILL still leaves the kept mode behind.
# Usage: program_display_modes.sh COURSEBOOK CONTENT_FOLDER
set -u
. "$(dirname "$0")/program_helpers.sh"
bin=$1
content=$2

wait_size() {
    for _ in $(seq 100); do [ "$(screen_size)" = "$1" ] && return 0; sleep 0.1; done
    fail "display is $(screen_size), expected $1"
}

[ "$(screen_size)" = "1280x1024" ] || fail "server did not start at 1280x1024"

cd "$content" || fail "no content folder"
"$bin" >/tmp/coursebook-display-test.log 2>&1 &
pid=$!
wait_size 800x600
wait_window Form3 >/dev/null
sleep 0.5
click 775 575                       # arrow: to the modules menu
menu=$(wait_window Form1)
[ "$(window_pos "$menu")" = "0,0" ] || fail "menu at $(window_pos "$menu")"

click 745 17                        # resolution button
wait_size 1024x768
sleep 0.5
[ "$(window_pos "$menu")" = "112,84" ] || fail "menu at $(window_pos "$menu") after 1024x768"

click $((112 + 745)) $((84 + 17))   # resolution button again
wait_size 800x600
sleep 0.5
[ "$(window_pos "$menu")" = "0,0" ] || fail "menu at $(window_pos "$menu") after 800x600"

click 779 16                        # close icon
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "program still running after the close icon"
wait "$pid"; status=$?
pid=
[ "$status" = 0 ] || fail "exit code $status"
sleep 0.5
[ "$(screen_size)" = "1024x768" ] || fail "display is $(screen_size) after the close icon"

# The kept mode is now 1024x768; a run ended by SIGTERM returns to it.
"$bin" >>/tmp/coursebook-display-test.log 2>&1 &
pid=$!
wait_size 800x600
wait_window Form3 >/dev/null
kill -TERM "$pid"
wait "$pid"
pid=
wait_size 1024x768

"$bin" >>/tmp/coursebook-display-test.log 2>&1 &
pid=$!
wait_size 800x600
wait_window Form3 >/dev/null
"$bin" >>/tmp/coursebook-display-test.log 2>&1 &
second=$!
for _ in $(seq 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && { kill "$second"; fail "a second copy keeps running"; }
wait "$second" || fail "the second copy ended with $?"
[ "$(screen_size)" = 800x600 ] || fail "display is $(screen_size) after the second copy"
kill -KILL "$pid"
wait "$pid"
pid=
for _ in $(seq 20); do [ "$(screen_size)" = 1024x768 ] && break; sleep 0.1; done
[ "$(screen_size)" = 1024x768 ] || fail "display is $(screen_size) two seconds after SIGKILL"
echo "PASS: start-up switch, resolution button twice, close icon, SIGTERM, second copy, SIGKILL"
