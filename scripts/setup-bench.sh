#!/usr/bin/env bash
# Installs the Debian packages that only bench/commands.sh needs: Wine (for
# its program files, timed as inputs, never run), exe-thumbnailer (packages
# icoextract and icoextract-thumbnailer), vipsthumbnail, wrestool, ImageMagick
# to make the pictures, and bc for the plain timer.
# Does nothing when they are all present. Uses sudo when not run as root.
set -euo pipefail

packages=(bc wine64 icoextract icoextract-thumbnailer libvips-tools icoutils imagemagick)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
