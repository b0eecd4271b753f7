#!/usr/bin/env bash
# Runs clang-tidy, with the checks of .clang-tidy, over the sources of src/,
# fuzz/, bench/ and tests/ through a build folder's compile database:
# tidy.sh [FOLDER] (default build), a folder built already (clang-tidy reads
# its moc files). Quiet when clean; otherwise prints the warnings and fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$root/${1:-build}
if [[ ! -f $folder/compile_commands.json ]]; then
  echo "tidy: no compile database in $folder: build it first" >&2
  exit 1
fi
jobs=$(nproc 2>/dev/null || echo 2)
# The checkout's own path as a regular expression, so that only its sources
# match (not the generated files of the build folder).
escaped=$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|]/\\&/g')
sources="^$escaped/(src|fuzz|bench|tests)/"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! nice run-clang-tidy -quiet -j "$jobs" -p "$folder" -header-filter "$sources" \
  "$sources" >"$log" 2>&1; then
  # Each file's command line and warning count are noise; colours too.
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -v -e '^clang-tidy' -e ' generated\.$' >&2 || true
  echo "tidy: clang-tidy found the warnings above" >&2
  exit 1
fi
