#!/bin/sh
# Runs one command on a private session bus with the accessibility bus on it
# and accessibility turned on, the way a screen reader turns it on (AT-SPI's
# IsEnabled): Qt programs started by the command then give their trees.
# Start the X server first, e.g. tests/with-xvfb.sh tests/with-atspi.sh CMD.
# Exits with the command's status; 77 (skipped) without at-spi2-core or dbus.
set -u
launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ] || ! command -v dbus-run-session >/dev/null || ! command -v dbus-send >/dev/null; then
    echo "with-atspi.sh: at-spi2-core or dbus is not installed; skipped" >&2
    exit 77
fi
exec dbus-run-session -- sh -c '
    "$0" --launch-immediately >/dev/null 2>&1 &
    bus=$!
    for _ in $(seq 100); do
        dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
        sleep 0.1
    done
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || exit 1
    "$@"
    status=$?
    kill $bus 2>/dev/null
    exit $status' "$launcher" "$@"
