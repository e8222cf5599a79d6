#!/usr/bin/env bash
# Peak resident memory of `lines` and `print -o` for 100 MB of bare line
# feeds and for 44 MB of real text (the licence texts and changelogs under
# /usr/share, repeated), each against 1.5 times the document plus 80 MB;
# then prints under an address-space limit (`ulimit -v`): 40 MB documents
# under 1 GB and a 6-byte one under 300 MB, each said to succeed or fail.
#
#   bench/memory_limits.sh
#   FOLIOSCOPE_BUILD_DIR=build-bench bench/memory_limits.sh
#   FOLIOSCOPE_PROGRAM=/path/to/folioscope bench/memory_limits.sh   another build's program
#
# A benchmark run by hand, not part of the test command. It needs about
# 2 GB free in the temporary folder (the 100 MB document's PDF is 1.4 GB).
# The program's fontconfig writes its caches to a folder of the run, so
# that a run short of memory cannot leave broken ones to the system.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/build_programs.sh"
folioscope="${FOLIOSCOPE_PROGRAM:-$build/bin/folioscope}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
mkdir "$work/fonts"
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$work/fonts</cachedir>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
</fontconfig>
EOF
export FONTCONFIG_FILE="$work/fonts.conf"

# document NAME BYTES KIND: a document of BYTES bytes, of line feeds or of
# real text; prints its path.
document() {
  local doc="$work/$1.txt"
  case $3 in
    feeds) head -c "$2" /dev/zero | tr '\0' '\n' >"$doc" ;;
    real)
      : >"$doc"
      while [ "$(stat -c %s "$doc")" -lt "$2" ]; do cat "$work/unit.txt" >>"$doc"; done
      truncate -s "$2" "$doc"
      ;;
    tiny) printf 'hello\n' >"$doc" ;;
  esac
  echo "$doc"
}

# peak COMMAND...: the resident peak in MB of one run, or "failed".
peak() {
  if /usr/bin/time -o "$work/time" -f "%M" "$@" >/dev/null 2>"$work/errors"; then
    awk '{ printf "%.0f", $1 / 1024 }' "$work/time"
  else
    echo failed
  fi
}

"$build/bin/quiet_print" --write-real-text "$work/unit.txt" || exit 1
echo "Program: $folioscope"
echo
printf '| document | command | peak MB | 1.5 x size + 80 MB | within |\n|---|---|---:|---:|---|\n'
for row in "100 MB of line feeds:100000000:feeds" "44 MB of real text:44000000:real"; do
  IFS=: read -r label bytes kind <<<"$row"
  doc=$(document measured "$bytes" "$kind")
  budget=$(awk -v b="$bytes" 'BEGIN { printf "%.0f", 1.5 * b / 1048576 + 80 }')
  for cmd in lines print; do
    case $cmd in
      lines) p=$(peak "$folioscope" lines "$doc") ;;
      print) p=$(peak "$folioscope" print "$doc" -o "$work/out.pdf") ;;
    esac
    rm -f "$work/out.pdf"
    within=no
    [ "$p" != failed ] && [ "$p" -le "$budget" ] && within=yes
    printf '| %s | %s | %s | %s | %s |\n' "$label" "$cmd" "$p" "$budget" "$within"
  done
  rm -f "$doc"
done

echo
printf '| ulimit -v | document | print -o |\n|---|---|---|\n'
for row in "1 GB:1048576:40 MB of line feeds:40000000:feeds" \
            "1 GB:1048576:40 MB of real text:40000000:real" \
            "300 MB:307200:6 bytes:6:tiny"; do
  IFS=: read -r limit kib label bytes kind <<<"$row"
  doc=$(document limited "$bytes" "$kind")
  if (ulimit -v "$kib" && exec "$folioscope" print "$doc" -o "$work/out.pdf") \
      >/dev/null 2>"$work/errors"; then
    result=succeeded
  else
    result="failed ($?): $(tail -n 1 "$work/errors")"
  fi
  printf '| %s | %s | %s |\n' "$limit" "$label" "$result"
  rm -f "$doc" "$work/out.pdf"
done
echo
echo "One run each; peak is the resident set's maximum (/usr/bin/time %M), in MiB like the budget."
