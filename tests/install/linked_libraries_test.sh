#!/usr/bin/env bash
# Neither the program nor the shared library links the print server's client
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
loaded=$(LD_DEBUG=files "$program" --version 2>&1 >/dev/null)
if grep -q 'file=libcups\.' <<<"$loaded"; then fail "--version loads libcups"; fi
echo "neither the program nor the library links libcups"
