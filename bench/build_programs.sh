# Sourced by the benchmark scripts: sets `root` and `build` (FOLIOSCOPE_BUILD_DIR,
# default build/, relative to the project) and builds folioscope and
# quiet_print there, configuring the build folder first when it is new.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FOLIOSCOPE_BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
if [ ! -f "$build/CMakeCache.txt" ]; then
  "$root/scripts/install-deps.sh" || exit 1
  cmake -S "$root" -B "$build" >/dev/null || exit 1
fi
cmake --build "$build" --target quiet_print folioscope -j4 >/dev/null || exit 1
