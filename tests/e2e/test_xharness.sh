#!/usr/bin/env bash
# The X harness itself, run under it: the display answers, the server keeps
# its state when its last client leaves, the window manager asked for holds
# the screen (and none is there when none is asked for). Then the harness
# again, inside, with stand-ins for Xvfb and openbox that fail their first
# starts: a failed start is tried again on a fresh server, and a start that
# always fails ends the harness with every attempt's log.
set -u
here=$(cd "$(dirname "$0")" && pwd)
harness=$here/with-xvfb.sh

fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

xdpyinfo >/dev/null 2>&1 || fail "the display $DISPLAY does not answer"

# One client sets a mark on the root window and leaves; the next reads it. A
# server that resets when its last client leaves forgets it (and drops any
# client still connecting).
xprop -root -f TOLVARO_HARNESS_MARK 8s -set TOLVARO_HARNESS_MARK kept
xprop -root TOLVARO_HARNESS_MARK | grep -q '= "kept"$' || fail "the server reset when its client left"

check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
if [ "${TOLVARO_WM:-}" = openbox ]; then
  [ -n "$check" ] || fail "no window manager holds the screen"
  xprop -id "$check" -notype _NET_WM_NAME | grep -q '= "Openbox"$' || fail "the manager is not openbox"
  wm_pid=$(xprop -root -notype _OPENBOX_PID | sed -n 's/.*= //p')
  [ "$(ps -o comm= -p "$wm_pid")" = openbox ] || fail "openbox (pid $wm_pid) is not running"
else
  [ -z "$check" ] || fail "a window manager runs where none was asked for"
fi

# stand_in TOOL FAILS: a TOOL in $work/bin whose first FAILS starts fail at
# once; later ones are the real tool, marked in its environment so that the
# test can see none is left running.
mkdir -p "$work/bin"
stand_in() {
  local real
  real=$(command -v "$1") || fail "$1 is not installed"
  cat >"$work/bin/$1" <<STUB
#!/bin/sh
echo start >>"$work/$1.starts"
if [ "\$(wc -l <"$work/$1.starts")" -le $2 ]; then
  echo "$1 stand-in: this start fails" >&2
  exit 1
fi
TOLVARO_STAND_IN=$work exec "$real" "\$@"
STUB
  chmod 755 "$work/bin/$1"
}

# run_case NAME TOOL FAILS WM STATUS STARTS: the harness with TOOL failing its
# first FAILS starts (WM the manager asked for, or none) runs a command that
# ends with status 7 once it sees its display (and the manager), and must end
# with STATUS after STARTS starts of TOOL, none of them left running.
run_case() {
  local name=$1 tool=$2 fails=$3 wm=$4 status=$5 starts=$6 got left
  rm -f "$work"/*.starts "$work"/bin/*
  stand_in "$tool" "$fails"
  PATH="$work/bin:$PATH" TOLVARO_WM=$wm bash "$harness" sh -c \
    'xdpyinfo >/dev/null || exit 1
     [ -z "$TOLVARO_WM" ] || xprop -root _OPENBOX_PID | grep -q "= [0-9]" || exit 1
     exit 7' >"$work/out" 2>&1
  got=$?
  [ "$got" -eq "$status" ] || { cat "$work/out"; fail "$name: status $got, not $status"; }
  [ "$(wc -l <"$work/$tool.starts")" -eq "$starts" ] ||
    { cat "$work/out"; fail "$name: $tool started $(wc -l <"$work/$tool.starts") times, not $starts"; }
  left=$(grep -lsz "^TOLVARO_STAND_IN=$work\$" /proc/[0-9]*/environ)
  [ -z "$left" ] || fail "$name: $tool was left running ($left)"
  echo "$name: status $got after $starts starts of $tool"
}

#        name                     tool    fails wm      status starts
run_case "server starts at once"  Xvfb    0     ""      7      1
run_case "server fails twice"     Xvfb    2     ""      7      3
run_case "server always fails"    Xvfb    99    ""      1      4
run_case "manager fails twice"    openbox 2     openbox 7      3
run_case "manager always fails"   openbox 99    openbox 1      4

# Giving up says so and shows what every attempt said.
grep -q "did not start in 4 attempts" "$work/out" || { cat "$work/out"; fail "giving up is not said"; }
for attempt in 1 2 3 4; do
  grep -q "^--- attempt $attempt, openbox said:" "$work/out" ||
    { cat "$work/out"; fail "attempt $attempt's log is not shown"; }
done
[ "$(grep -c '^openbox stand-in: this start fails$' "$work/out")" -eq 4 ] ||
  { cat "$work/out"; fail "the manager's own words are not shown"; }
echo "1 passed, 0 failed"
