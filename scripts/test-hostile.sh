#!/usr/bin/env bash
# Hostile input: builds every test with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs them, then builds
# the libFuzzer targets with clang into build-fuzz/ and runs each for a
# bounded time. A failed test, a sanitizer report (leaks included), a crash
# or a hang fails the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=${FOLIOSCOPE_SANITIZE_DIR:-$root/build-sanitize}
fuzz=${FOLIOSCOPE_FUZZ_DIR:-$root/build-fuzz}
seconds=${FOLIOSCOPE_FUZZ_SECONDS:-60}
# Sanitized processes are large: at most four at a time.
jobs=$(nproc)
if [ "$jobs" -gt 4 ]; then jobs=4; fi

"$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
# Leaks are checked at every exit; tests/sanitize/lsan.supp names the
# caches that system libraries keep for the process's life. The leak
# checker's own tracking of dynamic thread-local blocks can read a stale
# entry of this glibc and crash at exit ("Tracer caught signal 11"); without
# it those blocks are simply not roots, which can only report more.
export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== sanitizer build: $sanitize"
cmake -S "$root" -B "$sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOLIOSCOPE_SANITIZE=ON \
  -DFOLIOSCOPE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$sanitize" -j"$jobs"
# The install test builds a program against the sanitized library: it
# links the sanitizers' runtime too.
(cd "$sanitize" &&
  CXXFLAGS="-fsanitize=address,undefined" LDFLAGS="-fsanitize=address,undefined" \
    ctest --output-on-failure -j"$jobs" --timeout 600)

echo "== fuzz build: $fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFOLIOSCOPE_FUZZ=ON -DFOLIOSCOPE_BUILD_TESTS=OFF -DFOLIOSCOPE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$fuzz" --target folioscope_fuzzers -j"$jobs"

# New inputs go to a working corpus in the build folder; the seeds in
# fuzz/corpus/ are only read. The log and any finding of a target are kept
# in build-fuzz/findings/.
mkdir -p "$fuzz/findings"
# A fixed seed and a fixed number of runs make the inputs tried the same on
# every run, so that a run passes or fails by the code, not by chance;
# FOLIOSCOPE_FUZZ_SEED=0 lets libFuzzer choose (for longer hunts by hand).
seed=${FOLIOSCOPE_FUZZ_SEED:-1}
declare -A runs=([record_fuzzer]=600 [document_fuzzer]=40000 [image_fuzzer]=1500)
for target in record_fuzzer document_fuzzer image_fuzzer; do
  echo "== $target: ${runs[$target]} runs, $seconds s at most"
  mkdir -p "$fuzz/corpus/$target"
  log=$fuzz/findings/$target.log
  status=0
  "$fuzz/bin/$target" -seed="$seed" -runs="${runs[$target]}" -max_total_time="$seconds" \
    -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$fuzz/findings/$target-" \
    "$fuzz/corpus/$target" "$root/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  # Everything but the progress lines: the report of a finding, or the stats.
  grep -v -e '^#[0-9]' -e '^QStandardPaths' "$log" | tail -n 80 || true
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $target stopped with status $status (log and input in $fuzz/findings/)" >&2
    exit 1
  fi
done
echo "hostile input: the sanitized tests passed and every fuzzer ran clean"
