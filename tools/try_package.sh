#!/bin/sh
# Tries the Debian package as a new user would, in a clean Debian 12 made by
# debootstrap (run as root; installs debootstrap, xvfb, xdotool and
# imagemagick first when they are missing): apt install, the menu entry's
# command under a private Xvfb (title screen, then a page), coursebook-check
# on the sample course, apt remove.
#
#   sh tools/try_package.sh [--keep] PACKAGE.deb [CHROOT_DIR]   (default /tmp/coursebook-trial)
#
# The chroot (about 1.7 GB with the package installed) is removed at the end,
# also when the trial fails or is interrupted; with --keep it stays, and the
# next run uses it again. The screenshots and logs are copied beside the
# package, into trial/.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
keep=0
[ "${1:-}" = --keep ] && { keep=1; shift; }
usage() { echo "usage: sh tools/try_package.sh [--keep] PACKAGE.deb [CHROOT_DIR]" >&2; exit 2; }
[ -n "${1:-}" ] && [ -f "$1" ] || usage
deb="$(readlink -f "$1")"
dir="${2:-/tmp/coursebook-trial}"
results="$(dirname "$deb")/trial"
[ "$(id -u)" -eq 0 ] || { echo "try_package.sh: debootstrap, chroot and mount need root" >&2; exit 2; }
sh "$root/tools/install-deps.sh" trial

# Only a folder this script made (marked so) is ever removed, and only once
# nothing is mounted inside it any more.
marker="$dir/.coursebook-trial"
if [ -f "$dir/etc/debian_version" ]; then
  [ -f "$marker" ] || { echo "try_package.sh: $dir was not made by this script" >&2; exit 2; }
else
  [ ! -e "$dir" ] || [ -f "$marker" ] || [ -z "$(ls -A "$dir")" ] \
    || { echo "try_package.sh: $dir is not empty and no chroot of an earlier trial" >&2; exit 2; }
fi
cleanup() {
  status=$?
  set +e
  for m in "$dir/tmp/.X11-unix" "$dir/proc"; do
    if mountpoint -q "$m"; then
      umount "$m" || { echo "try_package.sh: $m is still mounted, so $dir stays" >&2; keep=1; }
    fi
  done
  mkdir -p "$results"
  for f in title.png page.png root/install.log root/run.log root/remove.log; do
    [ -f "$dir/$f" ] && cp "$dir/$f" "$results/"
  done
  echo "screenshots and logs: $results"
  if [ $keep = 0 ] && [ -f "$marker" ]; then
    rm -rf --one-file-system "$dir"
  elif [ -d "$dir" ]; then
    echo "chroot kept: $dir"
  fi
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ ! -f "$dir/etc/debian_version" ]; then
  mkdir -p "$dir"
  touch "$marker"
  debootstrap --variant=minbase bookworm "$dir" http://deb.debian.org/debian
fi

cp /etc/resolv.conf "$dir/etc/resolv.conf"
cp "$deb" "$dir/root/"
mount -t proc proc "$dir/proc"
mkdir -p "$dir/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$dir/tmp/.X11-unix"
in_chroot() { chroot "$dir" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

echo "== apt install"
in_chroot apt-get update -q >/dev/null
in_chroot apt-get install -y -q "/root/$(basename "$deb")" >"$dir/root/install.log" 2>&1
tail -n 1 "$dir/root/install.log"

echo "== menu entry"
entry="$dir/usr/share/applications/org.coursebook.CourseBook.desktop"
command=$(sed -n 's/^Exec=//p' "$entry")
folder=$(sed -n 's/^Path=//p' "$entry")
echo "Exec=$command Path=$folder"
export dir command folder
"$root/tests/with-xvfb.sh" sh -c '
  # As a launcher does: the command in the entry, in its folder, with /usr/bin off PATH.
  chroot "$dir" env -i HOME=/root DISPLAY="$DISPLAY" PATH=/sbin:/bin sh -c "cd \"$folder\" && exec $command" \
    >"$dir/root/run.log" 2>&1 &
  pid=$!
  tries=0
  until xdotool search --onlyvisible --name . >/dev/null 2>&1; do
    tries=$((tries + 1)); [ $tries -lt 100 ] || { echo "no window"; kill $pid; exit 1; }
    sleep 0.3
  done
  sleep 3
  import -window root "$dir/title.png"
  # "О курсе" on the title screen, centred on the 1280 x 1024 display.
  xdotool mousemove 426 397 click 1
  sleep 8
  import -window root "$dir/page.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null || true
'

echo "== coursebook-check"
in_chroot sh -c "cd /tmp && coursebook-check '$folder'" 2>/dev/null | tail -n 1

echo "== apt remove"
in_chroot sh -c 'dpkg -L coursebook' >"$dir/root/files.txt"
in_chroot apt-get remove -y -q coursebook >"$dir/root/remove.log" 2>&1
left=0
while read -r f; do
  if [ -L "$dir$f" ] || { [ -e "$dir$f" ] && [ ! -d "$dir$f" ]; }; then echo "left: $f"; left=1; fi
done <"$dir/root/files.txt"
[ -z "$(find "$dir/usr" "$dir/etc" -iname '*coursebook*')" ] || { find "$dir/usr" "$dir/etc" -iname '*coursebook*'; left=1; }
[ $left -eq 0 ] && echo "nothing of the package is left"
exit $left
