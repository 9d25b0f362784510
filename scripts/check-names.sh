#!/usr/bin/env bash
# Every notification the screens post or observe is named once, in
# shell/contracts/NotificationNames.h: a name written out elsewhere as a
# string is a second definition that can drift from the first.
set -euo pipefail
cd "$(dirname "$0")/.."
header=shell/contracts/NotificationNames.h
mapfile -t names < <(grep -oE '= "[A-Za-z]+"' "$header" | tr -d '=" ')
[ ${#names[@]} -gt 0 ] || { echo "check-names: no names found in $header" >&2; exit 1; }
patterns=()
for n in "${names[@]}"; do patterns+=(-e "\"$n\""); done
hits="$(git grep -n -F "${patterns[@]}" -- '*.cpp' '*.h' '*.py' ":!$header" || true)"
if [ -n "$hits" ]; then
  echo "These write a notification name as a string; use its constant from $header:" >&2
  echo "$hits" >&2
  exit 1
fi
echo "check-names: ${#names[@]} notification names, each written once"
