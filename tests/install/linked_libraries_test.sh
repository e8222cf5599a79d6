#!/usr/bin/env bash
# The program runs on the shared library. Neither links the print server's client
# library, directly or through another library, nor calls it but through
# what it loads when a queue is first asked for. A run that asks for none
# does not load it.
set -euo pipefail
program=$1
library=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
for file in "$program" "$library"; do
  [ -f "$file" ] || fail "$file is missing"
  needed=$(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$needed" ] || fail "readelf names no library that $file needs"
  if cups=$(grep '^libcups\.' <<<"$needed"); then fail "$file needs $cups"; fi
  if cups=$(ldd "$file" | grep 'libcups\.'); then fail "$file brings along $cups"; fi
  # A shared library links even with calls into libcups left unresolved.
  if calls=$(nm -D --undefined-only "$file" | grep -E ' (cups|http|ipp|pwg)[A-Z]'); then
    fail "$file calls libcups itself: $calls"
  fi
done
# The program carries no engine of its own: it runs on the shared library.
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
grep -qx 'libfolioscope\.so\.[0-9]*' <<<"$needed" || fail "$program does not need libfolioscope.so"
own=$(nm -C --defined-only "$program")
offered=$(nm -C -D --defined-only "$library")
for symbol in PPDefaultSettings PPListQueues Folioscope PPComposePage; do
  if grep -qE " [TtWw] $symbol\(" <<<"$own"; then fail "$program carries $symbol itself"; fi
  grep -qE " [TtWw] $symbol\(" <<<"$offered" || fail "the library lacks $symbol"
done
loaded=$(LD_DEBUG=files "$program" --version 2>&1 >/dev/null)
if grep -q 'file=libcups\.' <<<"$loaded"; then fail "--version loads libcups"; fi
# Printing on the built-in printer, named or by -o, asks no queue.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'a line\n' >"$work/in.txt"
for printer in "" "PDF File"; do
  loaded=$(QT_QPA_PLATFORM=offscreen LD_DEBUG=files "$program" print "$work/in.txt" \
    ${printer:+--printer "$printer"} -o "$work/out.pdf" -q 2>&1 >/dev/null) ||
    fail "print on the built-in printer failed: $(tail -1 <<<"$loaded")"
  [ -s "$work/out.pdf" ] || fail "print on the built-in printer wrote nothing"
  if grep -q 'file=libcups\.' <<<"$loaded"; then fail "print ${printer:+-P \"$printer\" }-o loads libcups"; fi
done
echo "neither the program nor the library links libcups"
