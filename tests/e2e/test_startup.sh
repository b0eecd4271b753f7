#!/usr/bin/env bash
# Starts the real program on an X server and looks at what it shows: the main
# window "Tolvaro" at 75, 25 with its 514 x 398 client area, and no other window.
set -u
program=$1
log=$(mktemp)
"$program" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -f "$log"' EXIT

fail() { echo "FAIL: $*"; echo "--- program output:"; cat "$log"; exit 1; }

main=""
for _ in $(seq 100); do
  main=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tolvaro$' 2>/dev/null | head -n1)
  [ -n "$main" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended at start-up"
  sleep 0.1
done
[ -n "$main" ] || fail "no visible window named Tolvaro"

# The window's place is that of its frame: the client's place less the frame
# a window manager put round it (none without one).
info=$(xwininfo -id "$main")
x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
extents=$(xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
left=0; top=0
[ -n "$extents" ] && IFS=, read -r left _ top _ <<<"$extents"
echo "frame at $((x - left)),$((y - top)), client at $x,$y"
[ "$((x - left)),$((y - top))" = "75,25" ] || fail "main window not at 75,25"
geometry=$(xdotool getwindowgeometry "$main")
echo "$geometry" | grep -q 'Geometry: 514x398' || fail "main window client area is not 514x398"

sleep 0.5 # let any stray window appear
# The search also answers with the root window: keep only windows of the program.
visible=$(for w in $(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | sort -u); do
  [ "$(xdotool getwindowpid "$w" 2>/dev/null)" = "$pid" ] && echo "$w"
done)
count=$(echo "$visible" | grep -c .)
[ "$count" -eq 1 ] || fail "expected only the main window, found $count: $(for w in $visible; do xdotool getwindowname "$w"; done | tr '\n' ',')"
kill -0 "$pid" 2>/dev/null || fail "the program ended"

# Quit, as a keyboard user would: the About tab opens first, and Tab takes
# the focus from the tabs to its Quit button.
xdotool windowfocus --sync "$main"
sleep 0.2
xdotool key Tab
sleep 0.2
xdotool key space
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Quit did not end the program"
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "the program ended with status $rc"
echo "1 passed, 0 failed"
