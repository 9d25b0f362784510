#!/usr/bin/env bash
# Compiles every header of the project's own folders on its own (a syntax-only
# compile of the header as a C++ file, no precompiled header) and lists those
# that fail. A unity batch or a precompiled header can supply an include that
# a header forgot; the plain build of a file that includes it first then
# breaks. Usage: check-headers.sh [HEADER...] (default: every tracked header).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
qt="$(pkg-config --cflags Qt6Core Qt6Gui Qt6Network)"
if [ $# -gt 0 ]; then
  headers=("$@")
else
  mapfile -t headers < <(git ls-files -- '*.h' | grep -vE '^(build[^/]*|fuzz/corpus)/')
fi
[ ${#headers[@]} -gt 0 ] || exit 0
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export qt out
# Each failing header leaves its compiler output in the folder, named after it.
printf '%s\0' "${headers[@]}" | xargs -0 -P "${ZEPH_JOBS:-$(nproc)}" -n 1 sh -c '
  log="$out/$(printf %s "$1" | tr / %).err"
  # shellcheck disable=SC2086  # qt holds several flags
  g++ -std=c++20 -fsyntax-only -fPIC -I. $qt -x c++ "$1" >"$log" 2>&1 && rm -f "$log"
  exit 0' sh
failed=("$out"/*.err)
if [ -e "${failed[0]}" ]; then
  echo "These headers do not compile on their own; add the includes they use:" >&2
  for f in "${failed[@]}"; do
    echo "--- $(basename "$f" .err | tr % /)" >&2
    grep -m 3 -E 'error' "$f" >&2 || head -n 3 "$f" >&2
  done
  exit 1
fi
echo "check-headers: ${#headers[@]} headers compile on their own"
