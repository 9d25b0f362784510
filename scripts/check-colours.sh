#!/usr/bin/env bash
# Fails when a colour is written as numbers outside the palette: every RGB,
# grey level or veil alpha of the app lives in widgets/Palette.h under a name
# that says its role, so two screens that mean the same colour share it.
# The platform layer, tests, fuzzers, benchmarks and the picture scripts make their
# own colours and are not checked; neither are the two colour makers that
# turn computed channels into a colour.
set -euo pipefail
cd "$(dirname "$0")/.."

# Files allowed to build colours from numbers.
allowed=(
  widgets/Palette.h
  widgets/UIColorHex.cpp     # hex text from a reply into a colour
  widgets/UIColorRandom.cpp  # random channels
)
pending=()

# A colour from numbers: RGB or white components, a Qt colour from numbers
# or a packed value, a literal alpha on a named colour, hex colour text.
pattern='colorWith(Red|White)[[:space:]]*\(|QColor[[:space:]]*\([[:space:]]*[0-9]|QColor::from(Rgb|Hsv|Hsl|Cmyk)|\bqRgba?[[:space:]]*\(|setRgb(F|a)?[[:space:]]*\(|colorWithAlphaComponent[[:space:]]*\([[:space:]]*[0-9.]|colorWithHexColorString[[:space:]]*\([[:space:]]*(QStringLiteral[[:space:]]*\()?"|"#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?"'

files=()
while IFS= read -r f; do
  case "$f" in
    platform/* | tests/* | bench/* | scripts/* | fuzz/*) continue ;;
  esac
  skip=
  for a in "${allowed[@]}" "${pending[@]}"; do [ "$f" = "$a" ] && skip=1; done
  [ -n "$skip" ] || files+=("$f")
done < <(git ls-files -- '*.h' '*.cpp')

bad=""
if [ ${#files[@]} -gt 0 ]; then
  bad="$(grep -nE "$pattern" "${files[@]}" || true)"
fi
if [ -n "$bad" ]; then
  echo "Colour literals outside widgets/Palette.h (name them there and use the name):" >&2
  echo "$bad" >&2
  exit 1
fi
