#!/usr/bin/env bash
# Installs the build into a staging folder as a package would (prefix /usr),
# checks what a desktop finds there, makes a thumbnail as a file manager
# would, then starts the installed program under
# the running X server as a user who does not own it, views an image through
# the main window and looks where the temporary page went.
#   test_staged.sh BUILD-FOLDER APP-ID ICON-SIZE...
set -u
build=$1
app_id=$2
shift 2
sizes=$*

fail() {
  echo "FAIL: $*"
  [ -n "${log:-}" ] && [ -f "$log" ] && { echo "--- program output:"; cat "$log"; }
  exit 1
}

# The installed program runs as somebody else, and everything that user reads
# lies in one folder open to all: the staged install, the user's home and the
# sanitizer's suppressions. The build folder and the checkout may be closed
# to other users (a clone in root's home is), so nothing is read from there.
umask 022
tmp=$(mktemp -d /tmp/tolvaro-staged.XXXXXX) || fail "no temporary folder"
chmod 755 "$tmp"
pid=
trap '[ -n "$pid" ] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }; rm -rf "$tmp"' EXIT
log=$tmp/log

stage=$tmp/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
root=$stage/usr

# The files in their standard places.
program=$root/bin/tolvaro
desktop=$root/share/applications/$app_id.desktop
metainfo=$root/share/metainfo/$app_id.metainfo.xml
thumbnailer=$root/share/thumbnailers/$app_id.thumbnailer
for f in "$program" "$desktop" "$metainfo" "$thumbnailer" "$root/share/icons/hicolor/scalable/apps/$app_id.svg"; do
  [ -f "$f" ] || fail "not installed: ${f#"$stage"}"
done
[ -x "$program" ] || fail "the program is not executable"
for s in $sizes; do
  png=$root/share/icons/hicolor/${s}x${s}/apps/$app_id.png
  file "$png" | grep -q "PNG image data, $s x $s," || fail "${png#"$stage"} is not a $s x $s PNG"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused the metainfo"
grep -q '^Exec=tolvaro$' "$desktop" || fail "the desktop entry does not start tolvaro"
grep -q "^Icon=$app_id$" "$desktop" || fail "the desktop entry names another icon"

# The thumbnailer entry, key by key as the file managers read it.
[ "$(head -n1 "$thumbnailer")" = "[Thumbnailer Entry]" ] || fail "the thumbnailer entry has no group header"
for line in 'TryExec=tolvaro' 'Exec=tolvaro thumbnail -s %s %i %o' \
  'MimeType=application/x-ms-dos-executable;application/x-msdownload;application/x-dosexec;image/vnd.microsoft.icon;image/x-ico;'; do
  grep -qFx "$line" "$thumbnailer" || fail "the thumbnailer entry lacks: $line"
done

# The release in the metainfo is the version the program reports.
version=$(env -u DISPLAY "$program" --version) || fail "tolvaro --version failed"
number=${version#Tolvaro }
grep -q "<release version=\"$number\"" "$metainfo" || fail "metainfo has no release $number"

# A sanitizer build reads its suppressions file as it starts: the program's
# user gets a copy beside the install.
readable_sanitizer_options() {
  local var item value
  local -a items
  for var in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!var:-}" ] || continue
    IFS=: read -ra items <<<"${!var}"
    value=
    for item in "${items[@]}"; do
      if [ "${item%%=*}" = suppressions ]; then
        cp "${item#*=}" "$tmp/$var.supp" || fail "cannot copy the suppressions in $var"
        item=suppressions=$tmp/$var.supp
      fi
      value=${value:+$value:}$item
    done
    export "$var=$value"
  done
}
readable_sanitizer_options

# The installed program belongs to root and runs as somebody else, as after
# a package install. Without root the program's folder is made writable by
# its group instead, which also makes it no place for pages.
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
else
  chmod g+w "$root/bin"
fi
home=$tmp/home
mkdir -p "$home/Documents" "$home/pictures" "$tmp/bin" "$tmp/runtime"
# A 3 x 2 GIF: header, logical screen, one image.
printf 'GIF89a\003\000\002\000\200\000\000\377\377\377\000\000\000,\000\000\000\000\003\000\002\000\000\002\002D\001\000;' \
  >"$home/pictures/dot.gif"
# The desktop's "open" goes through xdg-open: this one notes what it was given.
cat >"$tmp/bin/xdg-open" <<'STUB'
#!/bin/sh
printf '%s\n' "$1" >>"$HOME/opened"
STUB
chmod 755 "$tmp/bin/xdg-open"
chmod 700 "$tmp/runtime"
# A 2 x 2 icon of 32 bits, opaque blue: header, one entry, the bitmap header,
# four pixels and the AND mask's two rows.
printf '\0\0\1\0\1\0\2\2\0\0\1\0\40\0\100\0\0\0\26\0\0\0' >"$home/pictures/blue.ico"
printf '\50\0\0\0\2\0\0\0\4\0\0\0\1\0\40\0' >>"$home/pictures/blue.ico"
head -c 24 /dev/zero >>"$home/pictures/blue.ico"
for _ in 1 2 3 4; do printf '\377\0\0\377' >>"$home/pictures/blue.ico"; done
head -c 8 /dev/zero >>"$home/pictures/blue.ico"
[ ${#run_as[@]} -gt 0 ] && chown -R 65534:65534 "$home" "$tmp/runtime"

# The thumbnailer's command as a file manager runs it, with no display: a
# file:// URI in, a PNG out, as the user who does not own the program.
(cd "$home" && exec env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" "${run_as[@]}" "$program" \
  thumbnail -s 128 "file://$home/pictures/blue.ico" "$home/blue.png") >"$log" 2>&1 ||
  fail "the thumbnail command failed"
file "$home/blue.png" | grep -q "PNG image data, 2 x 2, 8-bit/color RGBA" ||
  fail "the thumbnail is not a 2 x 2 PNG with alpha: $(file "$home/blue.png")"
echo "thumbnail made: ${home#"$tmp"}/blue.png"

# Started in its home: the test's own folder may be closed to its user.
(cd "$home" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CURRENT_DESKTOP \
  HOME="$home" XDG_RUNTIME_DIR="$tmp/runtime" PATH="$tmp/bin:$PATH" \
  "${run_as[@]}" "$program") >"$log" 2>&1 &
pid=$!

# Each wait gives up after a minute: generous, since an instrumented build on
# a machine running every test at once starts and answers slowly; none of them
# is what the test measures.
patience=60
wait_until() { # COMMAND...: polls COMMAND until it succeeds; fails when patience runs out
  local limit=$((SECONDS + patience))
  until "$@"; do
    [ "$SECONDS" -lt "$limit" ] || return 1
    sleep 0.1
  done
}
program_running() { kill -0 "$pid" 2>/dev/null; }
program_ended() { ! program_running; }
page_opened() { [ -s "$home/opened" ]; }

wait_for_window() { # NAME-PATTERN: prints the first visible window of the program so named
  local w="" limit=$((SECONDS + patience))
  while [ "$SECONDS" -lt "$limit" ]; do
    w=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    program_running || return 1
    sleep 0.1
  done
  return 1
}

main=$(wait_for_window '^Tolvaro$') || fail "the installed program showed no main window"

# The Images tab (two to the right of the first, the tabs hold the focus at
# start), then View Images, the fourth row: its middle lies some 230 pixels
# down whatever the height of the tab bar.
xdotool windowfocus --sync "$main"
sleep 0.2
xdotool key Right
sleep 0.1
xdotool key Right
sleep 0.2
xdotool mousemove --window "$main" 50 230 click 1
dialog=$(wait_for_window '^Select image files to display$') || fail "View Images opened no file dialog"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool type --delay 10 "$home/pictures/dot.gif"
xdotool key Return

page=$home/Documents/Tolvaro/TolvaroImages.htm
wait_until page_opened || fail "no page was opened"
opened=$(head -n1 "$home/opened")
case $opened in
  "$page" | "file://$page") ;;
  *) fail "the page opened is $opened, not $page" ;;
esac
[ -f "$page" ] || fail "no page at $page"
grep -q 'dot.gif      Width 3    Height 2' "$page" || fail "the page does not show dot.gif: $(cat "$page")"
[ -e "$root/bin/TolvaroImages.htm" ] && fail "the page went into the program's folder"
echo "page written to the user's folder: ${page#"$tmp"}"

# Quit at the lower right of the Images tab; the page goes with the program.
xdotool mousemove --window "$main" 460 372 click 1
wait_until program_ended || fail "Quit did not end the program"
wait "$pid"
rc=$?
pid=
[ "$rc" -eq 0 ] || fail "the program ended with status $rc"
[ -e "$page" ] && fail "the page stayed after Quit"
echo "1 passed, 0 failed"
