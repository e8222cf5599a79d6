#!/usr/bin/env bash
# Makes the Debian package of this build with its CPack configuration, as
# scripts/package.sh does of a Release: OUT/folioscope_VERSION_ARCH.deb.
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
if ! (cd "$out" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out/cpack") \
  >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  exit 1
fi
mv "$out"/cpack/folioscope_*.deb "$out/"
ls "$out"/folioscope_*.deb
