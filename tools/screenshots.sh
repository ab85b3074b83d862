#!/bin/sh
# Takes a screenshot of each of the course book's six screens, for the
# documentation: the course book runs on the sample course under a private
# Xvfb of 800x600 (so a full screen fills the picture exactly) and is driven
# through its screens with xdotool, clicking where the drawn buttons are.
#
#   tools/screenshots.sh [COURSEBOOK] [OUTDIR]
#
# COURSEBOOK: the built program (default build/coursebook);
# OUTDIR: where the PNG files go (default docs/screenshots).
# Needs Xvfb, xdotool and import (imagemagick).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$root/build/coursebook}")"
out="$(mkdir -p "${2:-$root/docs/screenshots}" && cd "${2:-$root/docs/screenshots}" && pwd)"
[ -x "$program" ] || { echo "screenshots.sh: no program at $program" >&2; exit 1; }

# Everything below runs on a private Xvfb of 800x600.
if [ -z "${SCREENSHOTS_ON_XVFB:-}" ]; then
  SCREENSHOTS_ON_XVFB=1 XVFB_SCREEN=800x600x24 exec "$root/tests/with-xvfb.sh" sh "$0" "$program" "$out"
fi
app=""
trap '[ -n "$app" ] && kill "$app" 2>/dev/null || true' EXIT INT TERM

# The course book reads its content from the folder it is started in.
cd "$root/sample"
"$program" >/tmp/coursebook-screenshots.log 2>&1 &
app=$!

# Waits until a window with this title is visible (the borderless screens
# keep their form names as titles), then lets it draw.
wait_for() {
  timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null
  sleep "${2:-1}"
}
click() { xdotool mousemove "$1" "$2" sleep 0.3 click 1; }
shot() { import -window root "$out/$1.png"; echo "$out/$1.png"; }

wait_for Form3 3
shot 1-title

# Photo album: the "Фотоальбом" panel, the category "Природные", its first
# picture shown large.
click 139 506
wait_for Form5
click 80 200
sleep 1
click 186 491
sleep 1
shot 5-photo-album
click 762 24                   # "Назад"
wait_for Form3

# Video player: the thumbnail opens it and plays the course video.
click 690 326
wait_for player 4
shot 6-video-player
click 354 445                  # the player's close control
wait_for Form3

# Modules menu: the arrow at the bottom right.
click 766 569
wait_for Form1 2
shot 2-modules-menu

# Page window over the menu: the second module's page.
xdotool mousemove 203 157 sleep 0.5
click 203 157
wait_for UBrouser 4
shot 4-page-window
click 600 585                  # "МОДУЛЬ"
sleep 1

# Glossary screen: its button in the menu's bottom bar.
click 268 573
wait_for "Основные понятия" 4
shot 3-glossary
