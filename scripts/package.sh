#!/usr/bin/env bash
# Builds a Release for /usr in build-package/ (or $FOLIOSCOPE_PACKAGE_BUILD_DIR)
# and makes DIR/folioscope_VERSION_ARCH.deb of it with CPack, then checks the
# package (scripts/check-package.sh: lintian, its dependencies and files, and,
# as root, installed and run on this machine, then removed).
#   scripts/package.sh DIR
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FOLIOSCOPE_PACKAGE_BUILD_DIR:-$root/build-package}
mkdir -p "$1"
out=$(cd "$1" && pwd)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DFOLIOSCOPE_BUILD_TESTS=OFF -DFOLIOSCOPE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
# CPack's own folders stay in the build; only the package goes to DIR.
(cd "$build" && cpack -G DEB -B "$build/cpack" >"$build/cpack.log" 2>&1) ||
  { cat "$build/cpack.log" >&2; exit 1; }
deb=$(ls "$build"/cpack/folioscope_*.deb)
mv -f "$deb" "$out/"
deb=$out/$(basename "$deb")
"$root/scripts/check-package.sh" "$deb"
echo "$deb"
