#!/usr/bin/env bash
# Folioscope's `print -o` against enscript on kinds of text written here (C
# headers, rendered man pages, a server log of 4.4 MB and one of 44 MB), on
# 1, 2 and 4 CPUs and on all of them (taskset), in one run: the best wall
# clock of each, the CPU seconds and the peak resident memory of that run,
# and enscript's time over ours.
#
#   bench/kinds_by_cores.sh                 every kind
#   bench/kinds_by_cores.sh headers logs    those kinds
#   FOLIOSCOPE_BENCH_ROUNDS=3 bench/kinds_by_cores.sh
#
# A benchmark run by hand, not part of the test command; it needs enscript
# (bench/compare_text_printers.sh installs it) and time.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/build_programs.sh"
source "$root/bench/text_kinds.sh"
folioscope="$build/bin/folioscope"
command -v enscript >/dev/null || { echo "kinds_by_cores.sh: enscript is not installed" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "kinds_by_cores.sh: /usr/bin/time is not installed" >&2; exit 1; }

kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(headers man logs logs44)
rounds="${FOLIOSCOPE_BENCH_ROUNDS:-5}"
all=$(($(nproc --all) - 1))
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 PAPERSIZE=letter

# best CPUS COMMAND...: the best of the rounds as "wall cpu peak_MB", or
# "failed".
best() {
  local cpus=$1 line out=""
  shift
  local start end
  for ((r = 0; r < rounds; r++)); do
    start=$(date +%s%N)
    if ! taskset -c "$cpus" /usr/bin/time -o "$work/time" -f "%U %S %M" "$@" \
         >/dev/null 2>"$work/errors"; then
      echo failed
      return
    fi
    end=$(date +%s%N)
    line=$(awk -v ns=$((end - start)) '{ printf "%.3f %.2f %.0f", ns / 1e9, $1 + $2, $3 / 1024 }' \
      "$work/time")
    if [ -z "$out" ] || awk -v a="${line%% *}" -v b="${out%% *}" 'BEGIN { exit !(a < b) }'; then
      out=$line
    fi
  done
  echo "$out"
}

printf '| text | CPUs | ours s | ours CPU s | ours peak MB | enscript s | enscript CPU s | enscript / ours |\n'
printf '|---|---:|---:|---:|---:|---:|---:|---:|\n'
for kind in "${kinds[@]}"; do
  case "$kind" in
    headers) write_headers "$work/$kind.txt" 4400000 ;;
    man) write_man "$work/$kind.txt" 4400000 ;;
    logs) write_logs "$work/$kind.txt" 4400000 ;;
    logs44) write_logs "$work/$kind.txt" 44000000 ;;
    *) echo "kinds_by_cores.sh: no kind $kind (headers, man, logs, logs44)" >&2; exit 2 ;;
  esac
  for cpus in 0 0-1 0-3 "0-$all"; do
    n=$(( ${cpus#*-} + 1 ))
    [ "$cpus" = 0 ] && n=1
    ours=$(best "$cpus" "$folioscope" print "$work/$kind.txt" --printer "PDF File" -o "$work/ours.pdf" -q)
    theirs=$(best "$cpus" enscript -q --fancy-header --word-wrap --media=Letter -o "$work/e.ps" "$work/$kind.txt")
    read -r ow oc om <<<"$ours"
    read -r ew ec _ <<<"$theirs"
    ratio=$(awk -v a="$ew" -v b="$ow" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
    printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' "$kind" "$n" "$ow" "$oc" "$om" "$ew" "$ec" "$ratio"
  done
done
echo
echo "Best wall clock of $rounds runs each under taskset (the time of /usr/bin/time and taskset included); CPU seconds (user + system, to 10 ms) and peak resident memory of that run."
