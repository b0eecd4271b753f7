#!/usr/bin/env bash
# Runs one command against a private Xvfb server, then stops the server.
# With TOLVARO_WM=openbox the server gets a window manager first, as a
# user's desktop has one: activation, focus and placement differ with it.
set -u
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/setup.sh installs it)"; exit 1; }

tmp=$(mktemp -d)
wm_pid=
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT

# The display number is chosen here and claimed through the server's lock
# file, which a server takes before it listens: a number in use makes the new
# server give up at once, and another number is tried. (Letting the server
# pick one with -displayfd alone races with a server that is just ending, on
# a machine running many at once: two tests could share one screen.) With
# -displayfd as well the server says when it is ready, which also tells that
# it is ours.
start_server() {
  local number=$1
  : >"$tmp/display"
  Xvfb ":$number" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$tmp/display" ] && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
started=
for _ in $(seq 20); do
  number=$((20 + RANDOM % 900))
  if start_server "$number"; then started=1; break; fi
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
done
[ -n "$started" ] || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$number"

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

if [ "${TOLVARO_WM:-}" = openbox ]; then
  command -v openbox >/dev/null || { echo "openbox is not installed (scripts/setup.sh installs it)"; exit 1; }
  openbox --sm-disable >"$tmp/wm.log" 2>&1 &
  wm_pid=$!
  # The manager is ready once it has claimed the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "openbox did not start"; cat "$tmp/wm.log"; exit 1; }
fi
"$@"
