#!/usr/bin/env bash
# Compiles every header of the project's own folders on its own (a syntax-only
# compile of the header as a C++ file, no precompiled header) and lists those
# that fail. A unity batch or a precompiled header can supply an include that
# a header forgot; the plain build of a file that includes it first then
# breaks.
#
#   check-headers.sh                every tracked header
#   check-headers.sh HEADER...      these
#   check-headers.sh --since REV    the headers changed since REV (the working
#                                   tree against REV), and every header that
#                                   includes, directly or not, one of them that
#                                   dropped an include
#   check-headers.sh --recent HOURS the same since the newest commit made more
#                                   than HOURS before HEAD (every header when
#                                   the history is shorter)
#
# A whole run costs a few seconds of compiling per header, too long for a
# 2-core CI run, so CI checks what the last three hours of history changed:
# a window that needs no mark kept by hand. Headers older than the window
# were checked when they changed; the whole run checks them all again.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
if [ "${1:-}" = --recent ]; then
  hours="${2:?--recent needs a number of hours}"
  case "$hours" in '' | *[!0-9]*) echo "check-headers: --recent takes whole hours" >&2; exit 2 ;; esac
  head_time="$(git log -1 --format=%ct HEAD)"
  base="$(git rev-list -1 --before="$((head_time - hours * 3600))" HEAD)"
  if [ -z "$base" ]; then
    echo "check-headers: the history is younger than $hours hours: every header"
    set --
  else
    set -- --since "$base"
  fi
fi
# Build folders and fuzz inputs are not the project's own headers.
own_only() { grep -vE '^(build[^/]*|fuzz/corpus)/' || true; }
qt="$(pkg-config --cflags Qt6Core Qt6Gui Qt6Network)"
headers=()
if [ "${1:-}" = --since ]; then
  base="${2:?--since needs a commit}"
  mapfile -t headers < <(python3 scripts/changed-headers.py "$base")
  echo "check-headers: ${#headers[@]} headers changed since $base or include one that dropped an include"
elif [ $# -gt 0 ]; then
  headers=("$@")
else
  mapfile -t headers < <(git ls-files -- '*.h' | own_only)
fi
[ ${#headers[@]} -gt 0 ] || exit 0
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export qt out
# Each header is compiled after the largest precompiled prelude that its own
# includes reach anyway (scripts/header-preludes.py says why that changes
# nothing it can see); parsing Qt and the base views once per prelude rather
# than once per header makes the check several times quicker.
mkdir "$out/preludes"
mapfile -t plan < <(python3 scripts/header-preludes.py "${headers[@]}")
used=" ${plan[*]%% *} "
while read -r name files; do
  [[ "$used" == *" $name "* ]] || continue
  for f in $files; do
    case "$f" in '<'*) echo "#include $f" ;; *) echo "#include \"$f\"" ;; esac
  done >"$out/preludes/$name.h"
  # shellcheck disable=SC2086  # qt holds several flags
  g++ -std=c++20 -fPIC -I. $qt -x c++-header "$out/preludes/$name.h" -o "$out/preludes/$name.h.gch"
done < <(python3 scripts/header-preludes.py --list)
# Each failing header leaves its compiler output in the folder, named after it.
printf '%s\n' "${plan[@]}" | tr ' ' '\n' | tr '\n' '\0' | xargs -0 -P "${ZEPH_JOBS:-$(nproc)}" -n 2 sh -c '
  log="$out/$(printf %s "$2" | tr / %).err"
  prelude=""
  [ "$1" = none ] || prelude="-include $out/preludes/$1.h"
  # shellcheck disable=SC2086  # qt and prelude hold several flags
  g++ -std=c++20 -fsyntax-only -fPIC -Winvalid-pch -I. $qt $prelude -x c++ "$2" >"$log" 2>&1 && rm -f "$log"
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
