#!/bin/sh
# Installs the Debian 12 packages the course book needs to build, run and
# test. Does nothing when they are all present.
set -e
PACKAGES="cmake ninja-build g++ pkg-config
qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-multimedia-dev
libqt6multimediawidgets6 qt6-qpa-plugins libjpeg62-turbo-dev libxrandr-dev libx11-dev
libgl-dev libglx-dev libopengl-dev libglib2.0-dev
gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-tools
fonts-liberation fonts-dejavu-core
xvfb xauth xdotool xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils imagemagick dpkg-dev file"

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
