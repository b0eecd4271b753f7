#!/usr/bin/env bash
# Times the subcommands as whole processes against the tools people script,
# each pair A/B run in turn in one call so the ratio survives a busy machine:
#   1. tolvaro thumbnails on 24 JPEGs of 4000 x 3000 / vipsthumbnail -s 75
#   2. tolvaro icons over Wine's .exe and .dll files / wrestool -l --type=14
#   3. tolvaro thumbnail -s 256 per .exe (50 of Wine's, then those with an
#      icon) / exe-thumbnailer -s 256
#   4. tolvaro chop of a 12000 x 8000 BMP, --grid 25x25 / cp of it and sync
# It also checks that the icon counts match wrestool's for every Wine file.
#
# Run from the worktree after a Release build:
#   bash scripts/build.sh build-rel -DCMAKE_BUILD_TYPE=Release -DTOLVARO_BENCH=OFF
#   bash bench/commands.sh [1 2 3 4 counts]
# PAIR_TIMER names a paired timer taking "-n N --timeout S --vs 'B' -- A...";
# without it a plain loop here times each pair with the shell's clock.
# RUNS (default 5) pairs a benchmark; BENCH_DIR (default /tmp/tolvaro-bench)
# holds the generated inputs, made once.
# The inner shells expand "$0", "$@" and the rest, not this one.
# shellcheck disable=SC2016
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tolvaro=${TOLVARO:-$root/build-rel/tolvaro}
work=${BENCH_DIR:-/tmp/tolvaro-bench}
runs=${RUNS:-5}
[ -x "$tolvaro" ] || { echo "build $tolvaro first (see the header)"; exit 2; }
bash "$root/scripts/setup-bench.sh"
mkdir -p "$work"

now() { date +%s.%N; }

# The plain timer: A then B, RUNS times, printing each and the ratios' spread.
loop_pair() { # loop_pair B_STRING A...
  local b=$1 ratios=() i ta tb t0
  shift
  "$@" >/dev/null 2>&1 || true
  for ((i = 0; i < runs; i++)); do
    t0=$(now); "$@" >/dev/null 2>&1 || true; ta=$(echo "$(now) - $t0" | bc)
    t0=$(now); eval "$b" >/dev/null 2>&1 || true; tb=$(echo "$(now) - $t0" | bc)
    ratios+=("$(echo "scale=4; $ta / $tb" | bc)")
    echo "  run $i: A ${ta}s B ${tb}s"
  done
  printf '%s\n' "${ratios[@]}" | sort -g |
    awk '{ r[NR] = $1 } END { printf "  wall A/B min %s median %s max %s\n", r[1], r[int((NR + 1) / 2)], r[NR] }'
}

pair() { # pair TITLE B_STRING A...
  local title=$1 b=$2
  shift 2
  echo "== $title ($(date -u +%FT%TZ), load $(cut -d' ' -f1-3 /proc/loadavg))"
  if [ -n "${PAIR_TIMER:-}" ]; then
    $PAIR_TIMER -n "$runs" --timeout 1800 --vs "$b" -- "$@" || true
  else
    loop_pair "$b" "$@"
  fi
  echo "   load after: $(cut -d' ' -f1-3 /proc/loadavg)"
}

wine_files() { # every .exe and .dll that Wine installs, one a line
  dpkg -L wine64 libwine 2>/dev/null | grep -E '\.(exe|dll)$' | sort -u |
    while read -r f; do [ -f "$f" ] && echo "$f"; done
}

make_pictures() {
  mkdir -p "$work/pics"
  for i in $(seq -w 1 24); do
    [ -f "$work/pics/pic$i.jpg" ] ||
      convert -size 4000x3000 -seed "$i" plasma:fractal -quality 90 "$work/pics/pic$i.jpg"
  done
}

bench_thumbnails() {
  make_pictures
  rm -rf "$work/th-ours" "$work/th-vips"
  mkdir -p "$work/th-ours" "$work/th-vips"
  pair "thumbnails: 24 JPEGs of 4000 x 3000 / vipsthumbnail -s 75" \
    "vipsthumbnail -s 75 -o $work/th-vips/%s.jpg $(echo "$work"/pics/*.jpg)" \
    "$tolvaro" thumbnails "$work"/pics/*.jpg --output "$work/th-ours"
}

bench_icons() {
  mapfile -t files < <(wine_files)
  echo "   Wine files: ${#files[@]}"
  pair "icons: Wine's .exe and .dll / wrestool -l --type=14" \
    "sh -c 'exec wrestool -l --type=14 \"\$@\" >/dev/null 2>&1' wrestool ${files[*]}" \
    sh -c 'exec "$0" icons "$@" >/dev/null 2>&1' "$tolvaro" "${files[@]}"
}

bench_thumbnail() { # bench_thumbnail LIST_FILE
  echo "   Wine .exe files timed: $(wc -l <"$1")"
  local ours='while read -r f; do "$0" thumbnail -s 256 "$f" "$1"; done <"$2"'
  local theirs='while read -r f; do "$0" -s 256 "$f" "$1"; done <"$2"'
  pair "thumbnail -s 256 per .exe / exe-thumbnailer -s 256" \
    "sh -c '$theirs' exe-thumbnailer $work/theirs.png $1" \
    sh -c "$ours" "$tolvaro" "$work/ours.png" "$1"
}

bench_chop() {
  [ -f "$work/big.bmp" ] ||
    convert -size 12000x8000 gradient:navy-orange -type truecolor "BMP3:$work/big.bmp"
  rm -rf "$work/tiles" && mkdir -p "$work/tiles"
  pair "chop: 12000 x 8000 BMP into 625 BMPs / cp and sync" \
    "sh -c 'cp $work/big.bmp $work/copy.bmp && sync $work/copy.bmp'" \
    "$tolvaro" chop "$work/big.bmp" "$work/tiles/tile.bmp" --grid 25x25
}

# Icon counts against wrestool's group icons, file by file.
check_counts() {
  local differ=0 f ours theirs
  while read -r f; do
    ours=$("$tolvaro" icons "$f" 2>/dev/null | cut -f1)
    theirs=$(wrestool -l --type=14 "$f" 2>/dev/null | grep -c . || true)
    if [ "${ours:-none}" != "$theirs" ]; then
      echo "   differs: $f ours ${ours:-none} wrestool $theirs"
      differ=$((differ + 1))
    fi
  done < <(wine_files)
  echo "== counts: $(wine_files | wc -l) Wine files, $differ differ from wrestool"
}

for what in "${@:-1 2 3 4 counts}"; do
  for w in $what; do
    case $w in
      1) bench_thumbnails ;;
      2) bench_icons ;;
      3)
        # the first 50: most of Wine's programs hold no icon, so this mostly
        # times the refusal; then every .exe that holds one
        wine_files | grep '\.exe$' | sed -n 1,50p >"$work/exes.txt"
        bench_thumbnail "$work/exes.txt"
        wine_files | grep '\.exe$' | while read -r f; do
          if [ -n "$(wrestool -l --type=14 "$f" 2>/dev/null)" ]; then echo "$f"; fi
        done >"$work/exes-with-icons.txt"
        bench_thumbnail "$work/exes-with-icons.txt"
        ;;
      4) bench_chop ;;
      counts) check_counts ;;
      *) echo "unknown benchmark $w (1 2 3 4 counts)"; exit 2 ;;
    esac
  done
done
