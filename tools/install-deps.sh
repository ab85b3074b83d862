#!/bin/sh
# Installs the Debian 12 packages the course book needs. Does nothing when
# they are all present.
#
#   sh tools/install-deps.sh run      to build and run the course book
#   sh tools/install-deps.sh package  the above, plus what cpack -G DEB uses
#   sh tools/install-deps.sh test     all of the above, plus what the tests and
#                                     the sample generators use (default)
#   sh tools/install-deps.sh trial    what tools/try_package.sh uses to try the
#                                     package in a clean Debian
#   sh tools/install-deps.sh SET --list   prints the packages of SET, one per
#                                     line, and installs nothing
set -e
RUN_PACKAGES="cmake ninja-build g++ pkg-config
qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-multimedia-dev
libqt6multimediawidgets6 qt6-qpa-plugins libjpeg62-turbo-dev libxrandr-dev libx11-dev
libgl-dev libglx-dev libopengl-dev libglib2.0-dev libgstreamer-plugins-base1.0-dev
gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav
fonts-liberation fonts-dejavu-core qt6-translations-l10n"
PACKAGE_PACKAGES="dpkg-dev file"
TEST_PACKAGES="gstreamer1.0-tools gstreamer1.0-x ffmpeg pulseaudio
xvfb xauth xdotool libxtst-dev xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils imagemagick
openbox weston xwayland at-spi2-core python3-pyatspi dbus poppler-utils python3 clang-format"
TRIAL_PACKAGES="debootstrap xvfb xdotool imagemagick"

case "${1:-test}" in
  run) PACKAGES="$RUN_PACKAGES" ;;
  package) PACKAGES="$RUN_PACKAGES $PACKAGE_PACKAGES" ;;
  test) PACKAGES="$RUN_PACKAGES $PACKAGE_PACKAGES $TEST_PACKAGES" ;;
  trial) PACKAGES="$TRIAL_PACKAGES" ;;
  *) echo "usage: sh tools/install-deps.sh [run|package|test|trial] [--list]" >&2; exit 2 ;;
esac
if [ "${2:-}" = --list ]; then
  # shellcheck disable=SC2086
  printf '%s\n' $PACKAGES
  exit 0
fi

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing:$missing"
# Waits for a package manager that is already at work (an automatic update).
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends $missing
