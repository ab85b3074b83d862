#!/bin/bash
# The real course book with a second output beside the primary one (run
# under with-xorg-dummy.sh, whose primary output DUMMY0 starts at 1280x1024).
# For each placement of the second output: the title screen and the modules
# menu lie in the primary output's rectangle, only the primary output's mode
# changes, and the end puts back the whole layout (every output's mode and
# position, the screen's size): by the exit button, and by SIGKILL.
# Usage: program_two_outputs.sh COURSEBOOK CONTENT_FOLDER
set -u
. "$(dirname "$0")/program_helpers.sh"
bin=$1
content=$2
log=/tmp/coursebook-two-outputs.log

layout() { xrandr | awk '/ connected/ {for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) {print $1, $i; break}}' | sort | tr '\n' ' '; xdpyinfo | awk '/dimensions:/ {print $2; exit}'; }
wait_for() {  # a command's expected output, at most $3 tenths of a second
    for _ in $(seq "${3:-100}"); do [ "$($1)" = "$2" ] && return 0; sleep 0.1; done
    fail "$1 gives '$($1)', expected '$2'"
}

xrandr --newmode "1920x1080_60" 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync
xrandr --addmode DUMMY1 1920x1080_60
cd "$content" || fail "no content folder"

# placement of DUMMY1 | primary origin while running | layout while running | how it ends
while read -r place origin running end; do
    xrandr --output DUMMY0 --mode 1280x1024_60 --pos 0x0 --primary --output DUMMY1 --mode 1920x1080_60 "--$place" DUMMY0
    before=$(layout)
    "$bin" >>"$log" 2>&1 &
    pid=$!
    wait_for layout "${running//_/ }"
    title=$(wait_window Form3)
    [ "$(window_pos "$title")" = "$origin" ] || fail "$place: title screen at $(window_pos "$title"), not $origin"
    x=${origin%,*} y=${origin#*,}
    if [ "$end" = exit ]; then
        click $((x + 750)) $((y + 24))   # "Выход"
        wait "$pid" || fail "$place: exit code $?"
        pid=
        [ "$(layout)" = "$before" ] || fail "$place: layout after the exit button: $(layout), not $before"
    else
        click $((x + 775)) $((y + 575))  # arrow: to the modules menu
        menu=$(wait_window Form1)
        [ "$(window_pos "$menu")" = "$origin" ] || fail "$place: menu at $(window_pos "$menu"), not $origin"
        kill -KILL "$pid"
        wait "$pid"
        pid=
        wait_for layout "$before" 20
    fi
done <<'TABLE'
left-of  1920,0 DUMMY0_800x600+1920+0_DUMMY1_1920x1080+0+0_2720x1080 exit
right-of 0,0    DUMMY0_800x600+0+0_DUMMY1_1920x1080+1280+0_3200x1080 kill
TABLE
echo "PASS: two outputs, both placements"
