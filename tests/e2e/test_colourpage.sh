#!/usr/bin/env bash
# The coloured-text page, opened in a real browser: every letter in its own
# colour, once and in order, on the page's background; a letter outside ASCII
# included, so the page must be read in the encoding it is written in.
# Needs chromium and the pagewrite helper (TOLVARO_PAGEWRITE).
set -euo pipefail

helper=${TOLVARO_PAGEWRITE:?the pagewrite helper is not given}
browser=$(command -v chromium || true)
[ -n "$browser" ] || { echo "chromium is not installed (scripts/setup.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

page=$("$helper" colour "$work")
url="file://$page"

# Its own profile, so a browser already running for the user is not reused.
timeout 90 "$browser" --headless --disable-gpu --no-sandbox --hide-scrollbars \
  --user-data-dir="$work/profile" --force-device-scale-factor=1 --force-color-profile=srgb \
  --allow-file-access-from-files --window-size=900,200 --screenshot="$work/shot.png" "$url" \
  >"$work/browser.log" 2>&1 || { cat "$work/browser.log" >&2; exit 1; }

"$helper" colour-check "$work/shot.png"
