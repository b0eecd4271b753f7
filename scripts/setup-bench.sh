#!/usr/bin/env bash
# Installs the Debian packages that only bench/commands.sh needs: Wine (for
# its program files, timed as inputs, never run), exe-thumbnailer (packages
# icoextract and icoextract-thumbnailer), vipsthumbnail, wrestool, ImageMagick
# to make the pictures, and bc for the plain timer.
# Does nothing when they are all present. Uses sudo when not run as root.
set -euo pipefail

packages=(bc wine64 icoextract icoextract-thumbnailer libvips-tools icoutils imagemagick)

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
