#!/usr/bin/env bash
# Wall time and peak resident memory of `lines`, `render --page 1` and
# `print -o` for real text (the licence texts and changelogs under
# /usr/share, repeated) of 0.44, 4.4, 44 and 440 MB, and of enscript
# printing the same text; prints a table with each peak against the
# document's size.
#
#   bench/scaling.sh                 the four sizes
#   bench/scaling.sh 0.44 4.4        chosen sizes, in MB
#   FOLIOSCOPE_BUILD_DIR=build-bench bench/scaling.sh
#
# A benchmark run by hand, not part of the test command. It needs about
# three times the largest size free in the temporary folder.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/build_programs.sh"
folioscope="$build/bin/folioscope"
have_enscript=0
command -v enscript >/dev/null && have_enscript=1

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(0.44 4.4 44 440)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# run NAME COMMAND...: one run under /usr/bin/time; prints "seconds peak_MB"
# or "failed".
run() {
  shift
  if /usr/bin/time -o "$work/time" -f "%e %M" "$@" >/dev/null 2>"$work/errors"; then
    awk '{ printf "%.2f %.0f", $1, $2 / 1024 }' "$work/time"
  else
    echo failed
  fi
}

"$build/bin/quiet_print" --write-real-text "$work/unit.txt" || exit 1
printf '| MB | command | seconds | peak MB | peak / (1.5 x size + 80) |\n|---:|---|---:|---:|---:|\n'
for mb in "${sizes[@]}"; do
  doc="$work/doc.txt"
  bytes=$(awk -v m="$mb" 'BEGIN { printf "%d", m * 1e6 }')
  : >"$doc"
  while [ "$(stat -c %s "$doc")" -lt "$bytes" ]; do cat "$work/unit.txt" >>"$doc"; done
  truncate -s "$bytes" "$doc"
  budget=$(awk -v b="$bytes" 'BEGIN { print 1.5 * b / 1048576 + 80 }')
  for cmd in lines render print enscript; do
    case $cmd in
      lines) r=$(run lines "$folioscope" lines "$doc") ;;
      render) r=$(run render "$folioscope" render "$doc" --page 1 -o "$work/page.png") ;;
      print) r=$(run print "$folioscope" print "$doc" --printer "PDF File" -o "$work/out.pdf" -q) ;;
      enscript)
        [ $have_enscript = 1 ] || continue
        r=$(run enscript enscript -q --fancy-header --word-wrap --media=Letter -o "$work/out.ps" "$doc") ;;
    esac
    if [ "$r" = failed ]; then
      printf '| %s | %s | failed | - | - |\n' "$mb" "$cmd"
      continue
    fi
    read -r secs peak <<<"$r"
    ratio=$(awk -v p="$peak" -v b="$budget" 'BEGIN { printf "%.2f", p / b }')
    printf '| %s | %s | %s | %s | %s |\n' "$mb" "$cmd" "$secs" "$peak" "$ratio"
  done
  rm -f "$doc" "$work/out.pdf" "$work/out.ps" "$work/page.png"
done
echo
echo "One run each; peak is the resident set's maximum (/usr/bin/time -v); the last column is"
echo "below 1 where the memory goal of 1.5 times the document plus 80 MB holds."
