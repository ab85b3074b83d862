#!/bin/bash
# Runs one command on a private Wayland desktop: weston's headless back-end
# (1280x1024) with Xwayland for X11 programs, as a Wayland session offers
# them. The command gets WAYLAND_DISPLAY, DISPLAY (Xwayland, started by
# weston on the first X11 connection), XDG_RUNTIME_DIR and
# XDG_SESSION_TYPE=wayland. Exits with the command's status; 77 (skipped)
# without weston or Xwayland.
set -u
if ! command -v weston >/dev/null || ! command -v Xwayland >/dev/null; then
    echo "with-weston-xwayland.sh: weston and Xwayland are needed; skipped" >&2
    exit 77
fi
runtime=$(mktemp -d /tmp/weston-runtime.XXXXXX)
chmod 700 "$runtime"
socket="wayland-test-$$"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --xwayland --socket="$socket" \
    --width=1280 --height=1024 --idle-time=0 --log="$runtime/weston.log" >/dev/null 2>&1 &
wpid=$!
trap 'kill $wpid 2>/dev/null; wait $wpid 2>/dev/null; rm -rf "$runtime"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Weston names the X display that it has reserved for Xwayland in its log.
disp=
for _ in $(seq 100); do
    disp=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log" 2>/dev/null | head -n 1)
    [ -n "$disp" ] && break
    kill -0 "$wpid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$disp" ]; then
    echo "with-weston-xwayland.sh: weston did not start; its log:" >&2
    tail -n 30 "$runtime/weston.log" >&2 2>/dev/null
    exit 1
fi
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" DISPLAY="$disp" XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM
"$@"
