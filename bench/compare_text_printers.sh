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

# Lines of standard input while their bytes, line feeds included, stay
# within BYTES; the rest is drained so that the writer ends cleanly.
head_lines() {
  LC_ALL=C awk -v max="$1" 'n < 0 { next } { n += length($0) + 1 }
    n > max { n = -1; next } { print }'
}

# The C headers under /usr/include in byte order of their paths.
write_headers() {
  find /usr/include -type f -name '*.h' -print0 | LC_ALL=C sort -z | xargs -0 cat |
    head_lines "$2" >"$1"
}

# The man pages of section 1 in byte order of their names, rendered for a
# UTF-8 terminal, their backspace overstrikes removed; links and `.so`
# stubs are skipped.
write_man() {
  local out=$1 max=$2 page
  : >"$out"
  while IFS= read -r -d '' page; do
    [ "$(zcat "$page" 2>/dev/null | head -c 4)" = ".so " ] && continue
    zcat "$page" 2>/dev/null |
      LC_ALL=C.UTF-8 groff -t -man -Tutf8 -P-c 2>/dev/null | col -bx >>"$out"
    [ "$(stat -c %s "$out")" -lt "$max" ] || break
  done < <(find /usr/share/man/man1 -maxdepth 1 -type f -name '*.gz' -print0 | LC_ALL=C sort -z)
  head_lines "$max" <"$out" >"$out.cut" && mv "$out.cut" "$out"
}

# A server log: each line a time a few milliseconds after the last, a new
# request id and client, a service and a message; one line in 50 carries a
# payload of 2 to 8 KB on that line. A Park-Miller generator keeps the text
# the same for every awk.
write_logs() {
  LC_ALL=C awk -v max="$2" 'BEGIN {
    x = 20240301; t = 8 * 3600000
    split("GET POST PUT DELETE", verb, " ")
    split("orders users carts invoices sessions search", path, " ")
    split("api auth billing gateway search worker", svc, " ")
    split("200 200 200 201 204 301 400 404 500 503", code, " ")
    while (bytes < max) {
      t += 1 + next_int(250)
      ms = t % 1000; s = int(t / 1000) % 60; m = int(t / 60000) % 60
      h = int(t / 3600000) % 24; d = 1 + int(t / 86400000)
      id = sprintf("%08x%04x", next_int(2147483646), ++line % 65536)
      c = code[1 + next_int(10)]
      lvl = c >= 500 ? "ERROR" : c >= 400 ? "WARN " : "INFO "
      text = sprintf("2024-03-%02dT%02d:%02d:%02d.%03dZ %s [%s-%d] req=%s client=10.%d.%d.%d " \
                     "%s /v1/%s/%d %s %dms bytes=%d", d, h, m, s, ms, lvl,
                     svc[1 + next_int(6)], next_int(16), id, next_int(256), next_int(256),
                     next_int(256), verb[1 + next_int(4)], path[1 + next_int(6)],
                     next_int(1000000), c, 1 + next_int(900), next_int(100000))
      if (next_int(50) == 0) {
        want = 2048 + next_int(6144)
        text = text " payload={\"items\": ["
        for (k = 0; length(text) < want; k++)
          text = text sprintf("%s{\"sku\": \"S%06d\", \"qty\": %d, \"span\": \"%08x\"}",
                              k ? ", " : "", next_int(1000000), 1 + next_int(9),
                              next_int(2147483646))
        text = text "]}"
      }
      print text
      bytes += length(text) + 1
    }
  }
  function next_int(n) { x = (x * 16807) % 2147483647; return x % n }' >"$1"
}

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
