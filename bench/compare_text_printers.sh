#!/usr/bin/env bash
# Times quiet printing of the longest demonstration document (4.4 MB), or of
# 4.4 MB of real text (the licence texts and changelogs under /usr/share),
# against other plain-text printers on the same LF text, and prints a table.
# Ours is timed as users run it, `folioscope print FILE -o OUT.pdf`, and
# the entry call alone inside quiet_print.
#
#   bench/compare_text_printers.sh            the demonstration document
#   bench/compare_text_printers.sh real       real text
#   FOLIOSCOPE_BUILD_DIR=build-bench bench/compare_text_printers.sh
#
# A benchmark run by hand, not part of the test command. It installs the
# Debian packages it needs when missing, builds folioscope and quiet_print in the build
# folder (default build/), takes the best wall clock of 3 runs of each
# program (each bounded by `timeout 300`) on Letter paper, and exits 0 when
# quiet printing succeeded.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FOLIOSCOPE_BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac

packages=(enscript paps a2ps cups-filters poppler-utils)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" || exit 1
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  "$root/scripts/install-deps.sh" || exit 1
  cmake -S "$root" -B "$build" >/dev/null || exit 1
fi
cmake --build "$build" --target quiet_print folioscope -j4 >/dev/null || exit 1
quiet_print="$build/bin/quiet_print"
folioscope="$build/bin/folioscope"
texttopdf=/usr/lib/cups/filter/texttopdf

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
log="$work/errors.log"
sample="$work/sample.txt"
case "${1:-}" in
  real) "$quiet_print" --write-real-text "$sample" || exit 1 ;;
  "") "$quiet_print" --write-sample "$sample" || exit 1 ;;
  *) echo "usage: compare_text_printers.sh [real]" >&2; exit 2 ;;
esac
export QT_QPA_PLATFORM=offscreen

# best_of_3 OUTPUT STDOUT COMMAND...: runs COMMAND three times, its standard
# output going to STDOUT ("-": discarded; a *.ms file is kept in ms.log);
# sets best_ns, or fails when a run fails or leaves no OUTPUT.
best_of_3() {
  local output=$1 stdout=$2 start end ns
  shift 2
  best_ns=""
  for _ in 1 2 3; do
    rm -f "$output"
    [ "$stdout" = - ] && stdout=/dev/null
    start=$(date +%s%N)
    timeout 300 "$@" >"$stdout" 2>>"$log" || return 1
    end=$(date +%s%N)
    [ -s "$output" ] || return 1
    ns=$((end - start))
    if [ -z "$best_ns" ] || [ "$ns" -lt "$best_ns" ]; then best_ns=$ns; fi
    case "$stdout" in *.ms) cat "$stdout" >>"$work/ms.log" ;; esac
  done
}

pages_of() {
  case "$1" in
    *.pdf) pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }' ;;
    *.ps)
      local n
      n=$(grep -a '^%%Pages: *[0-9]' "$1" | tail -1 | awk '{ print $2 }')
      [ -n "$n" ] || n=$(grep -ac '^%%Page:' "$1")
      echo "$n"
      ;;
  esac
}

names=() pages=() nanos=()
measure() {
  local name=$1 output=$2
  shift 2
  if best_of_3 "$output" "$@"; then
    names+=("$name") nanos+=("$best_ns") pages+=("$(pages_of "$output")")
  else
    names+=("$name") nanos+=("") pages+=("-")
  fi
}

: >"$work/ms.log"
measure "folioscope print (ours, PDF)" "$work/ours.pdf" - \
  env LC_ALL=C.UTF-8 "$folioscope" print "$sample" --printer "PDF File" -o "$work/ours.pdf" -q
ours_ns=${nanos[0]}
if best_of_3 "$work/call.pdf" "$work/call.ms" env LC_ALL=C.UTF-8 "$quiet_print" "$sample" "$work/call.pdf"; then
  call_ms=$(sort -n "$work/ms.log" | head -1)
else
  call_ms="failed"
fi
measure "enscript (PS)" "$work/enscript.ps" - \
  enscript -q --fancy-header --word-wrap --media=Letter -o "$work/enscript.ps" "$sample"
measure "paps (PS)" "$work/paps.ps" "$work/paps.ps" \
  paps --header --paper=letter "$sample"
measure "a2ps (PS)" "$work/a2ps.ps" - \
  a2ps -q -1 --medium=Letter --truncate-lines=no -o "$work/a2ps.ps" "$sample"
measure "texttopdf (PDF)" "$work/texttopdf.pdf" "$work/texttopdf.pdf" \
  env -u PPD "$texttopdf" 1 bench sample.txt 1 "prettyprint=no media=Letter" "$sample"

printf '| program | seconds | pages | time / ours |\n|---|---:|---:|---:|\n'
for i in "${!names[@]}"; do
  if [ -z "${nanos[$i]}" ]; then
    printf '| %s | failed | - | - |\n' "${names[$i]}"
    continue
  fi
  ratio="-"
  if [ -n "$ours_ns" ] && [ "$i" -gt 0 ]; then
    ratio=$(awk -v a="${nanos[$i]}" -v b="$ours_ns" 'BEGIN { printf "%.2fx", a / b }')
  fi
  printf '| %s | %s | %s | %s |\n' "${names[$i]}" \
    "$(awk -v n="${nanos[$i]}" 'BEGIN { printf "%.3f", n / 1e9 }')" "${pages[$i]}" "$ratio"
done
if [ -z "$ours_ns" ]; then
  echo "folioscope print failed:" >&2
  cat "$log" >&2
  exit 1
fi
echo
echo "Best of 3 wall clock per program; the Folioscope entry call alone in quiet_print: ${call_ms} ms."
exit 0
