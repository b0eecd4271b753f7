#!/usr/bin/env bash
# Runs one command against a private Xvfb server, then stops the server.
# With TOLVARO_WM=openbox the server gets a window manager first, as a
# user's desktop has one: activation, focus and placement differ with it.
#
# The command runs only once the server answers a real client and, with a
# manager, once the manager has taken the screen. A start that fails is tried
# again on a fresh server; only after several failed starts does the harness
# give up, showing what every server and manager said.
set -u
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/setup.sh installs it)"; exit 1; }
command -v xdpyinfo >/dev/null || { echo "xdpyinfo is not installed (scripts/setup.sh installs x11-utils)"; exit 1; }
wm=${TOLVARO_WM:-}
if [ -n "$wm" ]; then
  [ "$wm" = openbox ] || { echo "unknown window manager $wm (only openbox)"; exit 1; }
  command -v openbox >/dev/null || { echo "openbox is not installed (scripts/setup.sh installs it)"; exit 1; }
fi

attempts=4
# Generous: a start takes well under a second, but a machine running every
# test at once can hold a process back for long. This bounds only a start
# that hangs (four of them stay well inside a test's time); a server or
# manager that ends is noticed at once.
attempt_seconds=15

tmp=$(mktemp -d)
xvfb_pid=
wm_pid=
stop_display() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  wm_pid=
  xvfb_pid=
}
trap 'stop_display; rm -rf "$tmp"' EXIT

# until_ready PID COMMAND...: runs COMMAND until it succeeds; fails as soon as
# process PID has ended, or when the attempt's time is up.
until_ready() {
  local pid=$1
  shift
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || return 1
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# The display number is chosen here and claimed through the server's lock
# file, which a server takes before it listens: a number in use makes the new
# server give up at once, and the start is tried again with another number.
# (Letting the server pick one with -displayfd alone races with a server that
# is just ending, on a machine running many at once: two tests could share
# one screen.) With -displayfd as well the server says when it listens, which
# also tells that it is ours.
#
# -noreset: by default a server resets when its last client leaves, and the
# reset closes every connection still in its handshake. A client that is
# just connecting (the manager, or the program under test) while a probe or
# xdotool disconnects is dropped with "cannot open display".
start_server() { # LOG
  local number=$((1000 + RANDOM % 30000))
  : >"$tmp/display"
  Xvfb ":$number" -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp \
    3>"$tmp/display" 2>"$1" &
  xvfb_pid=$!
  until_ready "$xvfb_pid" display_written "$number" || return 1
  export DISPLAY=":$number"
  # Listening is not answering: a real client's round trip is.
  until_ready "$xvfb_pid" xdpyinfo_quiet
}
display_written() { [ "$(cat "$tmp/display")" = "$1" ]; }
# A probe of a server that accepted but never answers would wait for ever.
probe() { timeout 10 "$@" 2>/dev/null; }
xdpyinfo_quiet() { probe xdpyinfo >/dev/null; }

# The manager holds the screen once the root window names the manager's
# check window, that window names itself and the manager, and the root names
# this manager's process: openbox sets these once it has claimed the root's
# events. It has finished starting once it has published its (empty) client
# list, the last root property it sets before it handles windows.
manager_ready() {
  local check
  check=$(probe xprop -root -notype _NET_SUPPORTING_WM_CHECK | sed -n 's/.*window id # //p')
  [ -n "$check" ] || return 1
  probe xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK | grep -q "window id # $check\$" &&
    probe xprop -id "$check" -notype _NET_WM_NAME | grep -qi '= "openbox"$' &&
    probe xprop -root -notype _OPENBOX_PID | grep -q "= $wm_pid\$" &&
    probe xprop -root _NET_CLIENT_LIST | grep -q '^_NET_CLIENT_LIST(WINDOW)'
}
start_manager() { # LOG
  openbox --sm-disable >"$1" 2>&1 &
  wm_pid=$!
  until_ready "$wm_pid" manager_ready
}

show_logs() { # ATTEMPT
  local part log
  for part in Xvfb $wm; do
    log=$tmp/$part.$1.log
    [ -f "$log" ] || continue
    echo "--- attempt $1, $part said:"
    cat "$log"
  done
}

started=
for attempt in $(seq "$attempts"); do
  deadline=$((SECONDS + attempt_seconds))
  if start_server "$tmp/Xvfb.$attempt.log" &&
    { [ -z "$wm" ] || start_manager "$tmp/$wm.$attempt.log"; }; then
    started=1
    break
  fi
  stop_display
  # Said on stderr, where a failing test shows it: a retried start is worth
  # knowing about even when the next one works.
  echo "the X server${wm:+ or $wm} did not start on attempt $attempt" >&2
  show_logs "$attempt" >&2
done
[ -n "$started" ] || { echo "the X server${wm:+ or $wm} did not start in $attempts attempts"; exit 1; }

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$@"
status=$?
exit "$status"
