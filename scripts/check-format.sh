#!/usr/bin/env bash
# Fails when a C++ source of the project's own does not follow the committed
# .clang-format, listing the files. Only tracked files are looked at, so build
# folders and anything generated stay out; fuzz inputs are data, not code.
#
#   check-format.sh            every tracked source
#   check-format.sh FILE...    these
#
# The formatter is Debian's clang-format 14 (scripts/setup.sh installs it);
# another version formats some constructs differently, so it is not accepted.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" >/dev/null; then
  echo "check-format: $formatter is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi
version="$("$formatter" --version)"
if ! grep -qE 'version 14\.' <<<"$version"; then
  echo "check-format: needs clang-format 14, found: $version" >&2
  exit 2
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc' \
    | grep -vE '^(build[^/]*|fuzz/corpus)/' | while IFS= read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done || true)
fi
[ ${#files[@]} -gt 0 ] || exit 0
# One pass over everything: each violation is reported as
# "FILE:LINE:COL: error: code should be clang-formatted", so the files are
# read off those lines (a file that clang-format cannot read reports too).
report="$(printf '%s\0' "${files[@]}" \
  | xargs -0 -n 400 "$formatter" --dry-run -Werror --style=file 2>&1 >/dev/null || true)"
mapfile -t bad < <(sed -nE 's/^(.+):[0-9]+:[0-9]+: (error|warning): .*/\1/p; s/^error: .*[^[:alnum:]](\S+)$/\1/p' <<<"$report" | sort -u)
if [ ${#bad[@]} -eq 0 ] && [ -n "$report" ]; then
  echo "check-format: clang-format failed:" >&2
  echo "$report" | head -20 >&2
  exit 2
fi
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-format: ${#bad[@]} file(s) do not follow .clang-format (clang-format -i FILE formats one):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
