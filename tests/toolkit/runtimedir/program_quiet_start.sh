#!/bin/bash
# The course book and the checker started without a runtime folder
# (XDG_RUNTIME_DIR unset, as from `su`, a service or a container) and with a
# home folder they cannot write (run under with-xvfb.sh): neither prints
# anything but the course book's own line about the sandbox as root, not
# even with the video open, and nothing stays in the temporary folder,
# whether the course book ends by "Выход", as a second copy or by SIGKILL.
# Usage: program_quiet_start.sh COURSEBOOK CHECKER CONTENT_FOLDER
set -u
bin=$1
checker=$2
content=$3
work=$(mktemp -d /tmp/quiet-start.XXXXXX)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
pid=
fail() { echo "FAIL: $*" >&2; [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; exit 1; }
wait_window() {
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
click_in() { xdotool mousemove --window "$1" "$2" "$3"; sleep 0.2; xdotool click 1; }
nothing_left() {  # within two seconds: the guardian removes it after the program
    for _ in $(seq 20); do [ -z "$(ls -A "$TMPDIR")" ] && return 0; sleep 0.1; done
    fail "left in the temporary folder after $1: $(ls -A "$TMPDIR")"
}

unset XDG_RUNTIME_DIR
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"
if [ "$(id -u)" = 0 ]; then
    export HOME=/proc/self/no-home   # even root cannot make anything there
else
    mkdir "$work/home" && chmod 0500 "$work/home" && export HOME="$work/home"
fi
log="$work/stderr"
cd "$content" || fail "no content folder"

"$bin" 2>>"$log" &
pid=$!
title=$(wait_window Form3) || fail "no title screen"
sleep 0.5
click_in "$title" 688 326                 # the video thumbnail
player=$(wait_window player) || fail "no video player"
sleep 2
"$bin" 2>>"$log" || fail "a second copy ended with $?"
click_in "$player" 204 353                # back to the title screen
title=$(wait_window Form3) || fail "no title screen after the video"
sleep 0.5
click_in "$title" 753 24                  # "Выход"
wait "$pid" || fail "exit code $? after Выход"
pid=
nothing_left "Выход"

"$bin" 2>>"$log" &
pid=$!
wait_window Form3 >/dev/null || fail "no title screen the second time"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=
nothing_left "SIGKILL"

"$checker" "$content" >/dev/null 2>>"$log" || fail "the checker ended with $?"
nothing_left "the checker"

said=$(grep -v '^coursebook: running as root, the web engine sandbox is turned off$' "$log")
[ -z "$said" ] || fail "printed: $said"
echo "PASS: nothing printed, nothing left"
