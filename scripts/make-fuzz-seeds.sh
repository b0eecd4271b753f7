#!/usr/bin/env bash
# Rebuilds the seed files of fuzz/corpus/{bmp,gif,jpeg,png} with a small C
# generator linked against libjpeg. Crash cases kept in the corpus (named
# crash-*) are left alone.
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
"$work/make-fuzz-seeds" "$corpus"
ls "$corpus"/*/ | head -50
