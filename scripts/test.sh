#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# ZEPH_SANITIZE=1 adds a second run under AddressSanitizer and UBSan.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
run() {
  local dir="$1"; shift
  "$here/scripts/build.sh" "$dir" "$@"
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$(nproc)")
}
run "$here/build"
if [ "${ZEPH_SANITIZE:-0}" = "1" ]; then
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Unity batches cut this pass's compile time by about a third; the first
  # pass keeps every file compiling on its own.
  run "$here/build-asan" -DZEPH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DZEPH_BENCH=OFF -DZEPH_UNITY=ON
fi
