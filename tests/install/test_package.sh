#!/usr/bin/env bash
# Builds the Debian package of a build folder with CPack and reads it back:
# its control fields, the run-time libraries dpkg-shlibdeps found, and the
# files it holds.
#   test_package.sh BUILD-FOLDER VERSION APP-ID
set -u
build=$1
version=$2
app_id=$3

fail() { echo "FAIL: $*"; exit 1; }

out=$build/package-test
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$build/package-test.log" 2>&1 ||
  { cat "$build/package-test.log"; fail "cpack failed"; }
deb=$out/tolvaro_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package named ${deb##*/}: $(ls "$out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tolvaro ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), not $version"
[ "$(field Section)" = web ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"
depends=$(field Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6 qt6-qpa-plugins; do
  echo "$depends" | grep -Eq "(^|, )$lib( |,|$)" || fail "Depends lacks $lib"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/bin/tolvaro ./usr/share/applications/$app_id.desktop \
  ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
  ./usr/share/icons/hicolor/48x48/apps/$app_id.png ./usr/share/thumbnailers/$app_id.thumbnailer; do
  echo "$contents" | grep -qx "$f" || fail "the package lacks $f"
done
# Nothing but the program's own files: no tests, no build leftovers.
stray=$(echo "$contents" | grep -v -e '/$' -e '^./usr/bin/tolvaro$' -e '^./usr/share/applications/' \
  -e '^./usr/share/metainfo/' -e '^./usr/share/icons/hicolor/' -e '^./usr/share/thumbnailers/')
[ -z "$stray" ] || fail "unexpected files in the package: $stray"
# apt-get can install it with its dependencies: a simulation resolves them
# against the system's package lists without changing the system.
if command -v apt-get >/dev/null; then
  apt-get install --simulate -q "$deb" >"$build/package-test.log" 2>&1 ||
    { cat "$build/package-test.log"; fail "apt-get cannot install the package"; }
  grep -q '^Inst tolvaro' "$build/package-test.log" ||
    { cat "$build/package-test.log"; fail "apt-get would not install tolvaro"; }
fi
rm -rf "$out" "$build/package-test.log"
echo "1 passed, 0 failed"
