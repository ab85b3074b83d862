#!/bin/bash
# The real course book under a desktop's scale settings (run under
# with-xorg-dummy.sh). Whatever the setting, the title screen is 800x600 at
# (0, 0) of the switched display, looks exactly as without any setting (same
# pixels: layout and font sizes), and its arrow hot spot opens the modules
# menu where the layout table puts it.
# Usage: program_scale_settings.sh COURSEBOOK CONTENT_FOLDER
set -u
. "$(dirname "$0")/program_helpers.sh"
bin=$1
content=$2
log=/tmp/coursebook-scale-settings.log
work=$(mktemp -d /tmp/scale-settings.XXXXXX)
trap 'rm -rf "$work"' EXIT

geometry() { xdotool getwindowgeometry "$1" | awk '/Position:/ {p = $2} /Geometry:/ {print p, $2}'; }

cd "$content" || fail "no content folder"
# name | X resource | environment
while IFS='|' read -r name resource environment; do
    xrdb -remove
    [ -n "$resource" ] && echo "$resource" | xrdb -merge
    xdotool mousemove 400 30   # over no hot spot
    # shellcheck disable=SC2086
    env $environment "$bin" >>"$log" 2>&1 &
    pid=$!
    title=$(wait_window Form3)
    for _ in $(seq 50); do [ "$(screen_size)" = 800x600 ] && break; sleep 0.1; done
    [ "$(geometry "$title")" = "0,0 800x600" ] || fail "$name: title screen at $(geometry "$title")"
    # The whole screen but the animated video thumbnail, once it has settled.
    shot() { import -window root "$1" && mogrify -fill black -draw 'rectangle 640,280 740,380' "$1"; }
    shot "$work/$name.png"
    for _ in $(seq 20); do
        sleep 0.3
        shot "$work/again.png"
        [ "$(compare -metric AE "$work/$name.png" "$work/again.png" null: 2>&1)" = 0 ] && break
        mv "$work/again.png" "$work/$name.png"
    done
    if [ "$name" != plain ]; then
        diff=$(compare -metric AE "$work/plain.png" "$work/$name.png" null: 2>&1)
        [ "$diff" = 0 ] || fail "$name: $diff pixels differ from the title screen without scaling"
    fi
    xdotool mousemove 775 575; sleep 0.2; xdotool click 1
    menu=$(wait_window Form1)
    [ "$(geometry "$menu")" = "0,0 800x600" ] || fail "$name: modules menu at $(geometry "$menu")"
    kill -TERM "$pid"
    wait "$pid"
    pid=
done <<'TABLE'
plain||
Xft.dpi 192|Xft.dpi: 192|
QT_SCALE_FACTOR 2||QT_SCALE_FACTOR=2
QT_SCREEN_SCALE_FACTORS 2||QT_SCREEN_SCALE_FACTORS=2 GDK_SCALE=2
TABLE
echo "PASS: scale settings leave the screens in device pixels"
