#!/usr/bin/env bash
# Configures and builds one build folder. Usage: build.sh DIR [cmake args...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
jobs="${ZEPH_JOBS:-$(nproc)}"
cmake --build "$dir" -j "$jobs"
