#!/bin/bash
# Runs one command against a private Xorg with the dummy video driver
# (xorg-dummy.conf beside this script), which offers real RandR mode changes.
# Xorg picks a free display number itself (-displayfd), so runs may overlap.
# Exits with the command's status; 77 (skipped) where Xorg cannot be run.
set -u
here=$(cd "$(dirname "$0")" && pwd)
config="$here/xorg-dummy.conf"

if [ "$(id -u)" != 0 ] || ! command -v Xorg >/dev/null || ! ls /usr/lib/xorg/modules/drivers/dummy_drv.so >/dev/null 2>&1; then
    echo "with-xorg-dummy.sh: needs root, Xorg and its dummy driver; skipped" >&2
    exit 77
fi

work=$(mktemp -d /tmp/xorg-dummy.XXXXXX)
mkdir "$work/configdir"          # empty: no other config snippets are read
mkfifo "$work/displayfd"
log="$work/Xorg.log"

Xorg -noreset -nolisten tcp +extension RANDR -displayfd 3 \
     -config "$config" -configdir "$work/configdir" -logfile "$log" \
     3>"$work/displayfd" </dev/null >"$work/Xorg.out" 2>&1 &
xpid=$!

stop_xorg() {
    kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap stop_xorg EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The display number arrives once the server accepts connections; the read
# ends early if Xorg dies (the fifo is closed).
if ! read -r -t 30 disp <"$work/displayfd" || [ -z "$disp" ]; then
    echo "with-xorg-dummy.sh: Xorg did not start; its log:" >&2
    tail -n 30 "$log" >&2 2>/dev/null
    exit 1
fi
export DISPLAY=":$disp"

for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

"$@"
status=$?
exit "$status"
