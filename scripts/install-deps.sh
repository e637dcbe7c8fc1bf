#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build, the tests and the benchmarks need.
# Skips apt entirely when every package is already there, so repeated runs cost nothing.
set -euo pipefail

packages=(
  g++ clang clang-format cmake ninja-build pkg-config libgtest-dev
  qtbase5-dev libqt5opengl5-dev libqt5x11extras5-dev libx11-dev libxfixes-dev libfontconfig-dev
  libvtk9-dev libvtk9-qt-dev
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick poppler-utils feh
  cups printer-driver-cups-pdf libcups2-dev
  libgl1-mesa-dri xdg-utils desktop-file-utils dbus at-spi2-core python3-gi gir1.2-atspi-2.0
  libclang-rt-14-dev python3
  openbox
  dpkg-dev appstream
  weston xwayland qtwayland5
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# ParaView's Python package conflicts with VTK's development files; make sure it never comes along.
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" python3-paraview-
