#!/usr/bin/env bash
# Starts the real program and opens the icon window from the main window as a
# keyboard user would: the Images tab, its first button "Icons". The window
# "32 pixel Icon extraction" shows; its File menu's Exit hides it again and
# the program runs on.
set -u
program=$1
log=$(mktemp)
"$program" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -f "$log"' EXIT

fail() { echo "FAIL: $*"; echo "--- program output:"; cat "$log"; exit 1; }

# The first visible window of the program with this name, waiting for it
# (--all: the pid and the name, not either).
find_window() {
  local found=""
  for _ in $(seq 100); do
    found=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n1)
    [ -n "$found" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    sleep 0.1
  done
  echo "$found"
}

main=$(find_window '^Tolvaro$')
[ -n "$main" ] || fail "no visible window named Tolvaro"

# The tabs have the focus at start; two steps right is the Images tab, and
# Tab moves on to its first button.
xdotool windowfocus --sync "$main"
sleep 0.2
xdotool key Right
sleep 0.1
xdotool key Right
sleep 0.2
xdotool key Tab
sleep 0.2
xdotool key space

icons=$(find_window '^32 pixel Icon extraction$')
[ -n "$icons" ] || fail "Icons did not show the icon window"
echo "icon window shown"

xdotool windowfocus --sync "$icons"
sleep 0.2
xdotool key alt+f
sleep 0.3
xdotool key x
for _ in $(seq 50); do
  xdotool search --all --onlyvisible --pid "$pid" --name '^32 pixel Icon extraction$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --all --onlyvisible --pid "$pid" --name '^32 pixel Icon extraction$' >/dev/null 2>&1 &&
  fail "Exit did not hide the icon window"
kill -0 "$pid" 2>/dev/null || fail "the program ended with the icon window"
[ -n "$(find_window '^Tolvaro$')" ] || fail "the main window went away"
echo "1 passed, 0 failed"
