#!/usr/bin/env bash
# Configures and builds one build folder.
# Usage: build.sh DIR [cmake args...] [--target T [T...]]
# By default an optimised build with line tables, in unity batches: a first
# build on a small machine takes minutes, not half an hour. The cmake
# arguments given override these.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
args=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target)
      shift
      [ $# -gt 0 ] || { echo "build.sh: --target needs a name" >&2; exit 2; }
      # Every name up to the next option is a target.
      while [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; do targets+=(--target "$1"); shift; done
      continue ;;
    *) args+=("$1") ;;
  esac
  shift
done
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DZEPH_UNITY=ON "${args[@]}" >/dev/null
jobs="${ZEPH_JOBS:-$(nproc)}"
cmake --build "$dir" -j "$jobs" "${targets[@]}"
