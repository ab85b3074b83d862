#!/bin/sh
# Runs one command with a private PulseAudio sound server whose one output is
# a null sink, "speaker": the media device then finds a sound device and plays
# the sound as it does on a student's desktop, with no sound card needed.
set -u
if ! command -v pulseaudio >/dev/null; then
    echo "with-pulseaudio.sh: pulseaudio is not installed (sh tools/install-deps.sh test)" >&2
    exit 1
fi
dir=$(mktemp -d /tmp/pulse.XXXXXX)
# The clients' cookie too stays in the folder, out of the user's home.
export PULSE_RUNTIME_PATH="$dir" PULSE_STATE_PATH="$dir" PULSE_SERVER="unix:$dir/native" PULSE_COOKIE="$dir/cookie"
# -n: none of the system's modules (hardware, X11 bell, D-Bus); a home of its
# own for its cookie and settings.
HOME="$dir" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    -L "module-null-sink sink_name=speaker" >"$dir/pulseaudio.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for _ in $(seq 100); do
    [ -S "$dir/native" ] && break
    sleep 0.1
done
if [ ! -S "$dir/native" ]; then
    echo "with-pulseaudio.sh: the sound server did not start:" >&2
    cat "$dir/pulseaudio.log" >&2
    exit 1
fi
"$@"
