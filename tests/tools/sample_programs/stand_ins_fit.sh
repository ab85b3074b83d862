#!/bin/bash
# The stand-in test and assignments programs fit the display they are started
# on: on a small display (run under with-xvfb.sh at 800x600 and
# with-openbox.sh) at the desktop's 200 % (Xft.dpi 192, QT_SCALE_FACTOR=2),
# each window is scaled like the desktop (larger than without scaling), lies
# inside the screen with its frame, and is no smaller than its layout needs,
# so its buttons are on view.
# Usage: stand_ins_fit.sh PROGRAM...
set -u
fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }
read -r sw sh < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]; exit}')
declare -A plain

# name | X resource | environment
while IFS='|' read -r name resource environment; do
    xrdb -remove
    [ -n "$resource" ] && echo "$resource" | xrdb -merge
    for program in "$@"; do
        # shellcheck disable=SC2086
        env $environment "$program" 2>/dev/null &
        pid=$!
        window=
        for _ in $(seq 100); do
            window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
            [ -n "$window" ] && break
            sleep 0.1
        done
        [ -n "$window" ] || fail "$name: no window of $program"
        # Framed and placed by the window manager.
        for _ in $(seq 30); do
            xprop -id "$window" _NET_FRAME_EXTENTS | grep -q = && break
            sleep 0.1
        done
        sleep 0.3
        read -r x y w h < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
            /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')
        read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g; /not found/s/.*/0 0 0 0/')
        read -r minw minh < <(xprop -id "$window" WM_NORMAL_HINTS | awk '/minimum size/ {print $(NF-2), $NF}')
        what="$name: $(basename "$program") at ${w}x${h}+${x}+${y} (frame $left $right $top $bottom) on ${sw}x${sh}"
        [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le "$sw" ] \
            && [ $((y + h + bottom)) -le "$sh" ] || fail "$what: not inside the screen"
        [ "$w" -ge "${minw:-0}" ] && [ "$h" -ge "${minh:-0}" ] || fail "$what: smaller than its layout (${minw}x${minh})"
        if [ "$name" = plain ]; then
            plain[$program]=$w
        else
            [ "$w" -gt "${plain[$program]}" ] || fail "$what: not scaled (${plain[$program]} wide without scaling)"
        fi
        kill "$pid"
        wait "$pid"
        pid=
    done
done <<'TABLE'
plain||
Xft.dpi 192|Xft.dpi: 192|
QT_SCALE_FACTOR 2||QT_SCALE_FACTOR=2 GDK_SCALE=2
TABLE
echo "PASS: the stand-ins fit the display at every scale"
