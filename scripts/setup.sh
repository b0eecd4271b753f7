#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tolvaro need.
# Does nothing when they are all present. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libjpeg62-turbo-dev zlib1g-dev libfontconfig-dev libxcb1-dev
  libjpeg-turbo-progs
  xvfb xauth xdotool xclip openbox x11-utils
  desktop-file-utils appstream dpkg-dev file
  fonts-liberation2 fonts-dejavu-core
  clang clang-format clang-tidy libclang-rt-14-dev
  libbenchmark-dev imagemagick libvips-tools
  chromium icoutils python3-pil dbus-daemon
  # Wine's program files and libraries, read by the thumbnail test (never run)
  libwine
)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
