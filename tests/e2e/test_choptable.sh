#!/usr/bin/env bash
# The chop tool's table file, opened in a real browser, shows the picture
# again: every BMP segment in its place, no gaps between the cells.
# Needs chromium and the chopwrite helper (TOLVARO_CHOPWRITE).
set -euo pipefail

helper=${TOLVARO_CHOPWRITE:?the chopwrite helper is not given}
browser=$(command -v chromium || true)
[ -n "$browser" ] || { echo "chromium is not installed (scripts/setup.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

page=$("$helper" write "$work")
test -f "$work/picR6C8.bmp"

# Its own profile, so a browser already running for the user is not reused.
timeout 90 "$browser" --headless --disable-gpu --no-sandbox --hide-scrollbars \
  --user-data-dir="$work/profile" --force-device-scale-factor=1 --force-color-profile=srgb \
  --window-size=420,300 --screenshot="$work/shot.png" "file://$page" >"$work/browser.log" 2>&1 ||
  { cat "$work/browser.log" >&2; exit 1; }

"$helper" compare "$work/shot.png" "$work/original.png"
