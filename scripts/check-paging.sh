#!/usr/bin/env bash
# Fails when a page counter is written outside shell/bases: every paged list
# pages through shell/bases/PageCounter (or a base built on it), so a pull-up
# after a failed page, the last-page rule and the page numbers behave the
# same in every list.
#
# A page counter, as text, is any of:
#   - a member holding paging state: nextPage_, lastLoadedPage_, isLastPage_,
#     pageNum_, pageNo_;
#   - page arithmetic: a page number (page, nextPage, lastLoadedPage, pageNum,
#     pageNo, str_num, strNum, with or without a trailing _) stepped with ++,
#     --, += or -=, or a request's page set from a sum (setStr_num(x + 1),
#     setStrNum(x - 1), str_num() + 1);
#   - the last-page rule written out: a page size times a page count.
# The platform layer, tests, fuzzers, benchmarks and the sample server (which
# serves pages rather than asking them) are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

member='\b(nextPage|lastLoadedPage|isLastPage|pageNum|pageNo)_'
pageVar='(page|nextPage|lastLoadedPage|pageNum|pageNo|str_num|strNum)_?'
step="(\\+\\+|--)$pageVar\\b|\\b$pageVar[[:space:]]*(\\+\\+|--|\\+=|-=)"
sum='setStr_?[nN]um[[:space:]]*\([^;]*[-+][[:space:]]*[0-9a-zA-Z_(]|str_?[nN]um[[:space:]]*\(\)[[:space:]]*[-+]'
rule='[pP]age_?[sS]ize[[:space:]]*\*|\*[[:space:]]*[pP]age_?[sS]ize\b'
pattern="$member|$step|$sum|$rule"

files=()
while IFS= read -r f; do
  case "$f" in
    shell/bases/* | platform/* | tests/* | bench/* | scripts/* | fuzz/* | sample/server/*) continue ;;
  esac
  files+=("$f")
done < <(git ls-files -- '*.h' '*.cpp')

bad=""
if [ ${#files[@]} -gt 0 ]; then
  bad="$(grep -nE "$pattern" "${files[@]}" || true)"
fi
if [ -n "$bad" ]; then
  echo "A page counter outside shell/bases (page through shell/bases/PageCounter):" >&2
  echo "$bad" >&2
  exit 1
fi
