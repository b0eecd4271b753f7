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
  clang clang-format libclang-rt-14-dev
  libbenchmark-dev imagemagick libvips-tools
  chromium icoutils python3-pil dbus-daemon
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "Missing packages: ${missing[*]}"
    echo "Install them as root (apt-get install ${missing[*]}), or install sudo."
    exit 1
  }
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
