#!/bin/sh
# A mouse user sees the same pixels in two builds: the same mouse-only walks
# through every screen with each course book, a screenshot after each step,
# compared (the animated thumbnail and the playing video left out). Run by
# hand under with-xvfb.sh on an 800x600 screen, e.g. to hold a branch against
# main:
#   XVFB_SCREEN=800x600x24 tests/with-xvfb.sh tests/screens/compare_mouse_pixels.sh \
#       OLD/coursebook NEW/coursebook sample [KEEP_FOLDER]
# Prints one line per step; exits 1 if any step differs. The screenshots are
# kept in KEEP_FOLDER (old/ and new/) when one is given.
set -u
. "$(dirname "$0")/../display/program_helpers.sh"
old=$(realpath "$1")
new=$(realpath "$2")
content=$(cd "$3" && pwd)
work=$(mktemp -d /tmp/mouse-pixels.XXXXXX)
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# The title's animated thumbnail, the video inside the player: painted over.
thumbnail="rectangle 648,288 731,365"
video="rectangle 189,96 609,411"

# shot DIR NAME [MASK]: the screen once it has stopped changing.
shot() {
    prev=
    for _ in $(seq 40); do
        import -window root "$work/raw.png"
        convert "$work/raw.png" -fill black -draw "${3:-point 0,0}" "$work/$1/$2.png"
        [ -n "$prev" ] && [ "$(compare -metric AE "$work/$1/$2.png" "$prev" null: 2>&1)" = 0 ] && return 0
        cp "$work/$1/$2.png" "$work/prev.png"
        prev=$work/prev.png
        sleep 0.3
    done
}
move() { xdotool mousemove "$1" "$2"; sleep 0.3; }

# walk BIN DIR: the three mouse walks, from a fresh start each.
walk() {
    mkdir -p "$work/$2"
    start() {
        "$1" 2>/dev/null &
        pid=$!
        wait_window Form3 >/dev/null
        move 400 60
    }
    stop() { kill "$pid"; wait "$pid" 2>/dev/null; pid=; }
    cd "$content" || exit 1
    # Title, a page and back, the modules menu, the glossary and back.
    start "$1"
    shot "$2" 01-title "$thumbnail"
    move 186 185; shot "$2" 02-title-hover "$thumbnail"
    click 186 185; wait_window UBrouser >/dev/null; shot "$2" 03-page
    move 600 585; shot "$2" 04-page-hover-module
    click 600 585; sleep 0.5; move 400 60; shot "$2" 05-title-again "$thumbnail"
    click 775 575; wait_window Form1 >/dev/null; shot "$2" 06-menu
    move 202 156; shot "$2" 07-menu-hover
    move 160 573; shot "$2" 08-menu-button-hover
    click 268 573; sleep 2; shot "$2" 09-glossary
    click 60 220; sleep 1; shot "$2" 10-glossary-letter
    click 34 70; sleep 1; shot "$2" 11-menu-again
    stop
    # The photo album.
    start "$1"
    click 140 506; wait_window Form5 >/dev/null; shot "$2" 12-album
    click 60 199; shot "$2" 13-album-category
    click 186 491; shot "$2" 14-album-large
    move 762 24; shot "$2" 15-album-back-hover
    click 762 24; sleep 0.5; shot "$2" 16-title-from-album "$thumbnail"
    stop
    # The video player and back.
    start "$1"
    click 690 326; wait_window player >/dev/null; sleep 1; shot "$2" 17-player "$video"
    click 354 445; sleep 0.5; move 400 60; shot "$2" 18-title-from-player "$thumbnail"
    stop
}

walk "$old" old
walk "$new" new
status=0
for f in "$work"/old/*.png; do
    name=$(basename "$f" .png)
    diff=$(compare -metric AE "$f" "$work/new/$name.png" null: 2>&1)
    echo "$name: $diff pixels differ"
    [ "$diff" = 0 ] || status=1
done
[ -n "${4:-}" ] && mkdir -p "$4" && cp -r "$work/old" "$work/new" "$4"
exit $status
