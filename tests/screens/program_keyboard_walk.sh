#!/bin/sh
# The real course book by keys alone (run under with-xvfb.sh on an 800x600
# screen), checked by the screen's pixels: Tab lights the first hot spot of
# the title screen, Return opens its page, Ctrl+plus enlarges the page,
# Escape comes back to the title screen exactly as it was left.
# Usage: program_keyboard_walk.sh COURSEBOOK CONTENT_FOLDER
set -u
. "$(dirname "$0")/../display/program_helpers.sh"
bin=$1
content=$2
work=$(mktemp -d /tmp/keyboard-walk.XXXXXX)
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# shot NAME [GEOMETRY]: the screen, or a part of it (WxH+X+Y), as NAME.png.
shot() {
    import -window root "$work/full.png"
    convert "$work/full.png" -crop "${2:-800x600+0+0}" +repage "$work/$1.png"
}
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }
# settle NAME GEOMETRY: waits until that part of the screen stops changing.
settle() {
    shot "$1" "$2"
    for _ in $(seq 40); do
        sleep 0.25
        cp "$work/$1.png" "$work/before.png"
        shot "$1" "$2"
        same "$1" before && return 0
    done
    fail "the screen at $2 keeps changing"
}
visible() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# The title screen's first hot spot, the part left of the animated thumbnail,
# and the page inside the page window.
spot=190x82+91+144
still=640x600+0+0
page=791x560+4+4

cd "$content" || fail "no content folder"
"$bin" 2>"$work/log" &
pid=$!
wait_window Form3 >/dev/null
settle plain "$still"

# The first Tab shows the focus where the screen put it: on «О курсе», lit
# as under the pointer.
xdotool key Tab
settle lit "$still"
same lit plain && fail "Tab showed nothing on the title screen"
convert "$work/plain.png" -crop "$spot" +repage "$work/plainspot.png"
convert "$work/lit.png" -crop "$spot" +repage "$work/litspot.png"
same litspot plainspot && fail "the first hot spot did not light up"

xdotool key Return
wait_window UBrouser >/dev/null
settle shown "$page"

# Ctrl+plus enlarges the page.
xdotool key ctrl+plus
settle zoomed "$page"
same zoomed shown && fail "Ctrl+plus did not change the page"

xdotool key Escape
for _ in $(seq 50); do visible UBrouser || break; sleep 0.1; done
visible UBrouser && fail "Escape did not close the page window"
settle back "$still"
same back lit || fail "the title screen came back different"
echo "keyboard walk: title, page, back"
