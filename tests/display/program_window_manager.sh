#!/bin/bash
# The real course book under a window manager (run under with-xorg-dummy.sh
# and with-openbox.sh): borderless screens get no frame and stay where they
# were placed; the glossary, first shown about a second after start, is
# maximised and stays so once the web engine is in place; the test program
# started from the modules menu comes to the front; the error box is a dialog
# of its screen without a maximise button, wide enough for its caption; a
# second copy brings the running one to the front.
# Usage: program_window_manager.sh COURSEBOOK CONTENT_FOLDER
set -u
. "$(dirname "$0")/program_helpers.sh"
bin=$1
content=$2
log=/tmp/coursebook-window-manager.log
work=$(mktemp -d /tmp/window-manager.XXXXXX)
trap 'rm -rf "$work"' EXIT

wait_window() {
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "FAIL: no visible window $1" >&2
    return 1
}
position() { xdotool getwindowgeometry "$1" | awk '/Position:/ {print $2}'; }
extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //'; }
maximised() { xprop -id "$1" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_VERT, _NET_WM_STATE_MAXIMIZED_HORZ'; }

xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "no window manager"

# Borderless screens and the glossary's first showing.
cd "$content" || fail "no content folder"
"$bin" >>"$log" 2>&1 &
pid=$!
title=$(wait_window Form3) || fail "no title screen"
[ "$(position "$title")" = 0,0 ] || fail "title screen at $(position "$title")"
[ "$(extents "$title")" = "0, 0, 0, 0" ] || fail "title screen framed: $(extents "$title")"
click 775 575
menu=$(wait_window Form1) || fail "no modules menu"
[ "$(position "$menu")" = 0,0 ] || fail "modules menu at $(position "$menu")"
[ "$(extents "$menu")" = "0, 0, 0, 0" ] || fail "modules menu framed: $(extents "$menu")"
# The test program started from the menu comes to the front, over the menu.
click 548 574
standin=$(wait_window 'Тест по курсу «География туризма»') || fail "no test program"
for _ in $(seq 30); do [ "$(xdotool getactivewindow)" = "$standin" ] && break; sleep 0.1; done
[ "$(xdotool getactivewindow)" = "$standin" ] || fail "the test program is not the active window"
xprop -root _NET_CLIENT_LIST_STACKING | grep -q "$(printf '0x%x' "$standin")\$" || fail "the test program is not on top"
# It was started under a startup notification id that carries the click's time.
standin_pid=$(xdotool getwindowpid "$standin")
tr '\0' '\n' <"/proc/$standin_pid/environ" | grep -q '^DESKTOP_STARTUP_ID=coursebook-.*_TIME[1-9][0-9]*$' \
    || fail "the test program got no startup id with the click's time"
kill "$standin_pid"
for _ in $(seq 30); do [ "$(xdotool getactivewindow)" = "$menu" ] && break; sleep 0.1; done
click 260 570
glossary=$(wait_window 'Основные понятия') || fail "no glossary"
for _ in $(seq 30); do maximised "$glossary" && break; sleep 0.1; done
maximised "$glossary" || fail "glossary not maximised at its first showing"
sleep 3   # the web engine joins the window after the first paint
glossary=$(wait_window 'Основные понятия') || fail "glossary gone"
maximised "$glossary" || fail "glossary no longer maximised once the web engine is in place"
# A second copy brings the running one back from the task bar, and ends.
xdotool windowminimize "$glossary"
for _ in $(seq 30); do xprop -id "$glossary" _NET_WM_STATE | grep -q HIDDEN && break; sleep 0.1; done
xprop -id "$glossary" _NET_WM_STATE | grep -q HIDDEN || fail "the glossary could not be minimised"
"$bin" >>"$log" 2>&1 || fail "the second copy ended with $?"
for _ in $(seq 30); do xprop -id "$glossary" _NET_WM_STATE | grep -q HIDDEN || break; sleep 0.1; done
xprop -id "$glossary" _NET_WM_STATE | grep -q HIDDEN && fail "the running copy stayed minimised"
maximised "$glossary" || fail "glossary not maximised after coming back"
kill -TERM "$pid"; wait "$pid"; pid=

# The error box: a picture of the title screen is missing.
cp -r "$content/." "$work/"
rm "$work/picture/t1.jpg"
cd "$work" || fail "no copy of the content"
"$bin" >>"$log" 2>&1 &
pid=$!
title=$(wait_window Form3) || fail "no title screen"
xdotool mousemove 150 180; sleep 0.2; xdotool mousemove 160 185
box=$(wait_window "$(basename "$bin")") || fail "no error box"
sleep 0.5
xprop -id "$box" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$title")" || fail "the error box is not a dialog of the title screen"
xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the error box is no dialog"
xprop -id "$box" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "the error box can be maximised"
width=$(xdotool getwindowgeometry "$box" | awk '/Geometry:/ {split($2, g, "x"); print g[1]}')
[ "$width" -ge 240 ] || fail "the error box is $width wide"
xdotool key --window "$box" Return
kill -TERM "$pid"; wait "$pid"; pid=
echo "PASS: borderless screens, glossary maximised, error box under openbox"
