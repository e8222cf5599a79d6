#!/usr/bin/env bash
# Times quiet printing of the longest demonstration document (4.4 MB), or of
# 4.4 MB of real text (the licence texts and changelogs under /usr/share),
# or of a kind of text written here, against other plain-text printers on
# the same LF text, and prints a table. Ours is timed as users run it,
# `folioscope print FILE -o OUT.pdf`, and the entry call alone inside
# quiet_print.
#
#   bench/compare_text_printers.sh            the demonstration document
#   bench/compare_text_printers.sh real       real text
#   bench/compare_text_printers.sh headers    4.4 MB of C headers
#   bench/compare_text_printers.sh man        4.4 MB of rendered man pages
#   bench/compare_text_printers.sh logs       a 4.4 MB server log
#   bench/compare_text_printers.sh logs44     a 44 MB server log
#   bench/compare_text_printers.sh line       one short line (the start-up)
#   taskset -c 0-1 bench/compare_text_printers.sh logs    on two cores
#   FOLIOSCOPE_BUILD_DIR=build-bench bench/compare_text_printers.sh
#
# A benchmark run by hand, not part of the test command. It installs the
# Debian packages it needs when missing, builds folioscope and quiet_print in the build
# folder (default build/), runs the programs in turns, 7 rounds (or
# FOLIOSCOPE_BENCH_ROUNDS), each run bounded by `timeout 300`, on Letter
# paper, keeps the best wall clock of each, and exits 0 when quiet printing
# succeeded.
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

source "$root/bench/build_programs.sh"
quiet_print="$build/bin/quiet_print"
folioscope="$build/bin/folioscope"
texttopdf=/usr/lib/cups/filter/texttopdf

source "$root/bench/text_kinds.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
log="$work/errors.log"
sample="$work/sample.txt"
case "${1:-}" in
  real) "$quiet_print" --write-real-text "$sample" || exit 1 ;;
  "") "$quiet_print" --write-sample "$sample" || exit 1 ;;
  headers) write_headers "$sample" 4400000 ;;
  man) write_man "$sample" 4400000 ;;
  logs) write_logs "$sample" 4400000 ;;
  logs44) write_logs "$sample" 44000000 ;;
  line) echo "A line of text to print." >"$sample" ;;
  *) echo "usage: compare_text_printers.sh [real|headers|man|logs|logs44|line]" >&2; exit 2 ;;
esac
[ -s "$sample" ] || { echo "could not write the ${1:-sample} text" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
rounds="${FOLIOSCOPE_BENCH_ROUNDS:-7}"

# The programs, each as NAME, OUTPUT, STDOUT and COMMAND (its words joined
# by the unit separator): STDOUT "-" discards its standard output, a *.ms
# file keeps it in ms.log.
programs=()
add_program() {
  local name=$1 output=$2 stdout=$3 IFS=$'\x1f'
  shift 3
  programs+=("$name"$'\x1e'"$output"$'\x1e'"$stdout"$'\x1e'"$*")
}
add_program "folioscope print (ours, PDF)" "$work/ours.pdf" - \
  env LC_ALL=C.UTF-8 "$folioscope" print "$sample" --printer "PDF File" -o "$work/ours.pdf" -q
add_program "entry call" "$work/call.pdf" "$work/call.ms" \
  env LC_ALL=C.UTF-8 "$quiet_print" "$sample" "$work/call.pdf"
add_program "enscript (PS)" "$work/enscript.ps" - \
  enscript -q --fancy-header --word-wrap --media=Letter -o "$work/enscript.ps" "$sample"
add_program "paps (PS)" "$work/paps.ps" "$work/paps.ps" \
  paps --header --paper=letter "$sample"
add_program "a2ps (PS)" "$work/a2ps.ps" - \
  a2ps -q -1 --medium=Letter --truncate-lines=no -o "$work/a2ps.ps" "$sample"
add_program "texttopdf (PDF)" "$work/texttopdf.pdf" "$work/texttopdf.pdf" \
  env -u PPD "$texttopdf" 1 bench sample.txt 1 "prettyprint=no media=Letter" "$sample"

# One run of program I; records its best time, or its failure.
best=() failed=()
run_once() {
  local i=$1 name output stdout command start end ns
  IFS=$'\x1e' read -r name output stdout command <<<"${programs[$i]}"
  local -a words
  IFS=$'\x1f' read -r -a words <<<"$command"
  rm -f "$output"
  [ "$stdout" = - ] && stdout=/dev/null
  start=$(date +%s%N)
  if ! timeout 300 "${words[@]}" >"$stdout" 2>>"$log" || [ ! -s "$output" ]; then
    failed[$i]=1
    return
  fi
  end=$(date +%s%N)
  ns=$((end - start))
  if [ -z "${best[$i]:-}" ] || [ "$ns" -lt "${best[$i]}" ]; then best[$i]=$ns; fi
  case "$stdout" in *.ms) cat "$stdout" >>"$work/ms.log" ;; esac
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

# Rounds of one run of each program in turn, so that a busy moment of a
# shared machine falls on all of them alike; the best of each is kept.
: >"$work/ms.log"
for ((round = 0; round < rounds; round++)); do
  for i in "${!programs[@]}"; do
    [ -n "${failed[$i]:-}" ] || run_once "$i"
  done
done
names=() pages=() nanos=()
for i in "${!programs[@]}"; do
  IFS=$'\x1e' read -r name output _ _ <<<"${programs[$i]}"
  [ "$name" = "entry call" ] && continue
  names+=("$name") pages+=("$(pages_of "$output")")
  if [ -n "${failed[$i]:-}" ]; then nanos+=(""); else nanos+=("${best[$i]}"); fi
done
ours_ns=${nanos[0]}
call_ms=$([ -n "${failed[1]:-}" ] && echo failed || sort -n "$work/ms.log" | head -1)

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
echo "Best of $rounds wall clocks per program, taken in turns; the Folioscope entry call alone in quiet_print: ${call_ms} ms."
exit 0
