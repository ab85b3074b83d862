#!/bin/sh
# Installs the Debian 12 packages the course book needs. Does nothing when
# they are all present.
#
#   sh tools/install-deps.sh run      to build and run the course book
#   sh tools/install-deps.sh package  the above, plus what cpack -G DEB uses
#   sh tools/install-deps.sh test     all of the above, plus what the tests and
#                                     the sample generators use (default)
set -e
RUN_PACKAGES="cmake ninja-build g++ pkg-config
qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-multimedia-dev
libqt6multimediawidgets6 qt6-qpa-plugins libjpeg62-turbo-dev libxrandr-dev libx11-dev
libgl-dev libglx-dev libopengl-dev libglib2.0-dev libgstreamer-plugins-base1.0-dev
gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
fonts-liberation fonts-dejavu-core"
PACKAGE_PACKAGES="dpkg-dev file"
TEST_PACKAGES="gstreamer1.0-tools gstreamer1.0-x
xvfb xauth xdotool libxtst-dev xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils imagemagick
openbox weston xwayland poppler-utils"

case "${1:-test}" in
  run) PACKAGES="$RUN_PACKAGES" ;;
  package) PACKAGES="$RUN_PACKAGES $PACKAGE_PACKAGES" ;;
  test) PACKAGES="$RUN_PACKAGES $PACKAGE_PACKAGES $TEST_PACKAGES" ;;
  *) echo "usage: sh tools/install-deps.sh [run|package|test]" >&2; exit 2 ;;
esac

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing:$missing"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
