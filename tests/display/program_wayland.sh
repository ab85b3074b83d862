#!/bin/bash
# The real course book on a Wayland desktop (run under
# with-weston-xwayland.sh): whether QT_QPA_PLATFORM is unset or asks for
# Wayland ("wayland", "wayland;xcb"), it starts as an X11 program through
# Xwayland (saying so in one line when Wayland was asked for) and shows the
# title screen at its designed size; unset, it also brings up the web engine
# and leaves the outputs as they were when it ends. Modes are not switched
# there. Asked for Wayland without an X display, it ends with a message
# instead of aborting. The stand-in programs run there too (on Wayland, or on
# Xwayland when Qt's Wayland platform cannot start), and the checker works.
# (Input cannot be sent: XTEST ends Xwayland on weston's headless back-end.)
# Usage: program_wayland.sh COURSEBOOK CONTENT_FOLDER
set -u
. "$(dirname "$0")/program_helpers.sh"
bin=$1
content=$2
build=$(dirname "$bin")
log=/tmp/coursebook-wayland.log

outputs() { xrandr | grep -v '^Screen'; xdpyinfo | awk '/dimensions:/ {print $2; exit}'; }
# The command with QT_QPA_PLATFORM as named, or unset; it takes the caller's process.
as_asked() { if [ "$1" = unset ]; then exec env -u QT_QPA_PLATFORM "${@:2}"; else exec env QT_QPA_PLATFORM="$1" "${@:2}"; fi; }
# Waits up to 10 s for a visible window that `xdotool search ARGS...` finds and
# puts its id in $window (status 1 if none shows); fails with WHY and the end
# of the log as soon as the process $pid ends.
wait_shown() {  # WHY ARGS...
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible "${@:2}" 2>/dev/null | head -n 1)
        [ -n "$window" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "$1: $(tail -n 3 "$log")"
        sleep 0.1
    done
    return 1
}

for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
before=$(outputs)
cd "$content" || fail "no content folder"
for platform in wayland 'wayland;xcb' unset; do
    (as_asked "$platform" "$bin") >"$log" 2>&1 &
    pid=$!
    wait_shown "$platform: the course book ended" --name '^Form3$' || fail "$platform: no title screen on Xwayland"
    size=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}')
    [ "$size" = 800x600 ] || fail "$platform: title screen is $size"
    said=$(grep -c 'runs as an X11 program through Xwayland' "$log")
    [ "$said" = "$([ "$platform" = unset ] && echo 0 || echo 1)" ] || fail "$platform: said $said times: $(cat "$log")"
    if [ "$platform" = unset ]; then
        sleep 4   # the web engine starts a second after the first paint
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the course book ended by itself ($?): $(tail -n 3 "$log")"; }
        [ "$(outputs)" = "$before" ] || fail "outputs changed while running"
    fi
    kill -TERM "$pid"
    wait "$pid"
    pid=
    grep -qi 'could not\|failed\|error' "$log" && fail "$platform: messages on standard error: $(head -n 5 "$log")"
done
[ "$(outputs)" = "$before" ] || fail "outputs changed after the end"

# Wayland asked for, and no X display to fall back on.
env -u DISPLAY QT_QPA_PLATFORM=wayland timeout 20 "$bin" >"$log" 2>&1
status=$?
[ $status = 1 ] && grep -q 'there is no X display' "$log" || fail "without an X display: status $status, $(cat "$log")"

# The stand-ins: on Wayland as asked, and on Xwayland when Wayland cannot start.
for program in "$build/Test/ATest" "$build/Zadani/Zadan"; do
    QT_QPA_PLATFORM=wayland "$program" >"$log" 2>&1 &
    pid=$!
    sleep 3
    kill -0 "$pid" 2>/dev/null || fail "$program ended on Wayland: $(tail -n 3 "$log")"
    kill "$pid"; wait "$pid"
    WAYLAND_DISPLAY=no-such-compositor QT_QPA_PLATFORM=wayland "$program" >"$log" 2>&1 &
    pid=$!
    wait_shown "$program ended without Wayland" --pid "$pid" || fail "$program: no window on Xwayland"
    kill "$pid"; wait "$pid"
    pid=
done

QT_QPA_PLATFORM=wayland "$build/coursebook-check" "$content" >"$log" 2>&1 || fail "coursebook-check: $(tail -n 3 "$log")"
echo "PASS: Wayland desktop through Xwayland"
