#!/usr/bin/env bash
# Rebuilds the seed files of fuzz/corpus/{bmp,gif,jpeg,png}, and the png-* and
# dib-* icon files of fuzz/corpus/ico, with a small C generator linked against
# libjpeg. Crash cases kept in the corpus (named crash-*) and the other icon
# seeds are left alone.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
corpus="$here/../fuzz/corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cc -std=c99 -Wall -Wextra -O1 -o "$work/make-fuzz-seeds" "$here/make-fuzz-seeds.c" -ljpeg
for kind in bmp gif jpeg png; do
  mkdir -p "$corpus/$kind"
  find "$corpus/$kind" -maxdepth 1 -type f ! -name 'crash-*' -delete
done
find "$corpus/ico" -maxdepth 1 -type f \( -name 'png-*' -o -name 'dib-*' \) -delete
"$work/make-fuzz-seeds" "$corpus"
ls "$corpus"/*/ | head -50
