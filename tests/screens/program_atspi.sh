#!/bin/sh
# The real course book read through AT-SPI, as a screen reader reads it (run
# under with-xvfb.sh): a private session bus with the accessibility bus on
# it, accessibility turned on the way a screen reader turns it on, then
# atspi_tree.py reads the program's tree and drives it with keys.
# Usage: program_atspi.sh COURSEBOOK CONTENT_FOLDER
# Exits 77 (skipped) without at-spi2-core, python3-pyatspi or dbus.
set -u
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ] || ! command -v dbus-run-session >/dev/null || ! command -v dbus-send >/dev/null \
    || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "program_atspi.sh: at-spi2-core, python3-pyatspi or dbus is not installed; skipped" >&2
    exit 77
fi
exec dbus-run-session -- sh -c '
    "$1" --launch-immediately >/dev/null 2>&1 &
    bus=$!
    for _ in $(seq 100); do
        dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
        sleep 0.1
    done
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || exit 1
    /usr/bin/python3 "$2" "$3" "$4"
    status=$?
    kill $bus 2>/dev/null
    exit $status' sh "$launcher" "$here/atspi_tree.py" "$1" "$2"
