# Helpers of the program tests beside this file, which source it. On failure
# the course book started as $pid is killed (its guardian puts the display back).
fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null; exit 1; }
screen_size() { xdpyinfo | awk '/dimensions:/ {print $2; exit}'; }
wait_window() {  # caption → window id of the visible window
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no visible window $1"
}
window_pos() { xdotool getwindowgeometry "$1" | awk '/Position:/ {print $2}'; }
click() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click 1; }
