#!/bin/sh
# Memory of the course book's process tree (RSS, all processes) against a
# minimal Qt WebEngine program showing the same pages, under a private Xvfb:
#   idle      10 s after start, no page opened (one warmed engine expected)
#   pages     after a page and the glossary have been opened
#   all       after the video, the album, a page and the glossary
#   reference the minimal program with one page open (one warmed engine),
#             and with the same two pages open
# Usage: bench/browser_memory.sh [BUILD_DIR] [CONTENT_DIR]; needs xdotool.
# SHOT=file.png keeps a screenshot of the glossary as it was measured.
# Builds nothing: cmake --build BUILD --target coursebook bench_minimal_webengine
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
content=$(cd "${2:-$here/../sample}" && pwd)
if [ -z "${BENCH_ON_XVFB:-}" ]; then
    BENCH_ON_XVFB=1 exec "$here/../tests/with-xvfb.sh" sh "$0" "$build" "$content"
fi

# Process ids of $1 and all its descendants.
tree() {
    ps -e -o pid= -o ppid= | awk -v root="$1" '
        { parent[$1] = $2 }
        END { want[root] = 1; changed = 1
              while (changed) { changed = 0
                  for (p in parent) if (!(p in want) && (parent[p] in want)) { want[p] = 1; changed = 1 } }
              for (p in want) print p }'
}

# "RSS_MiB processes" of the tree of $1.
measure() {
    total=0
    count=0
    for pid in $(tree "$1"); do
        kib=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$kib" ] || continue
        total=$((total + kib))
        count=$((count + 1))
    done
    echo "$((total / 1024)) MiB in $count processes"
}

# The title screen and the others are 800 x 600, centred on the 1280 x 1024 screen.
x0=240
y0=212
click() {
    xdotool mousemove $((x0 + $1)) $((y0 + $2)) click 1
    sleep "${3:-3}"
}

# From the title screen: a page, back, the modules menu, the glossary.
page_and_glossary() {
    click 186 185      # title screen: the "about the course" page
    click 600 585 1    # page window: МОДУЛЬ
    click 775 575 1    # title screen: on to the modules menu
    click 268 573      # modules menu: the glossary
}

cd "$content"
"$build/coursebook" >/dev/null 2>&1 &
book=$!
sleep 10
echo "course book, idle 10 s:        $(measure $book)"
page_and_glossary
echo "course book, page + glossary:  $(measure $book)"
[ -z "${SHOT:-}" ] || import -window root "$SHOT"
kill $book

"$build/coursebook" >/dev/null 2>&1 &
book=$!
sleep 4
click 690 325 4    # title screen: the video, which plays at once
xdotool mousemove 594 657 click 1 # player (499 x 416, centred): close
sleep 1
click 140 506 2    # title screen: the photo album
xdotool mousemove 1002 236 click 1 # album: close
sleep 1
page_and_glossary
echo "course book, every screen once: $(measure $book)"
kill $book

# As root the engine runs only without its sandbox, as the course book does.
[ "$(id -u)" != 0 ] || export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox"
for pages in "O_kUR.htm" "O_kUR.htm 1.htm"; do
    # shellcheck disable=SC2086
    (cd "$content/Task" && exec "$build/bench/bench_minimal_webengine" $pages) >/dev/null 2>&1 &
    minimal=$!
    sleep 10
    echo "minimal WebEngine, $(echo $pages | wc -w) page(s):   $(measure $minimal)"
    kill $minimal
done
