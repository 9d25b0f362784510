#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# ZEPH_SANITIZE=1 builds and runs them under AddressSanitizer and UBSan instead.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
run() {
  local dir="$1"; shift
  "$here/scripts/build.sh" "$dir" "$@"
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$(nproc)")
}
if [ "${ZEPH_SANITIZE:-0}" = "1" ]; then
  # LeakSanitizer is on for every test program (each ctest entry that
  # zeph_leak_checked names turns it on); off for the rest, such as the
  # memory entry, which measures with the quarantine off.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # One build serves: every test runs under AddressSanitizer and UBSan,
  # unoptimised (half the compile time of -O1) and in unity batches (about
  # a third less again), which keeps a 2-core CI run short.
  # Line tables only (-g1) still give file and line in a sanitizer report at
  # a fraction of full debug info's cost. The benchmarks are not tests: the
  # plain run builds them, this one leaves them out. Sanitized code is large
  # (UBSan keeps data for every check), so the test programs share the
  # libraries rather than each holding a copy: 3.4 GB of disk, not 7.6. The
  # app links archives of the same objects, as in a user's build.
  run "$here/build-asan" -DZEPH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DZEPH_UNITY=ON \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DZEPH_BENCH=OFF -DZEPH_SHARED=ON
else
  run "$here/build"
fi
