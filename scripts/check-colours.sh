#!/usr/bin/env bash
# Fails when a colour is written as numbers outside the palette, when a
# screen takes one of the phone's own hues directly, or when a font size is
# written as a number outside widgets/TextSizes.h. Every RGB,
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
failed=
if [ -n "$bad" ]; then
  echo "Colour literals outside widgets/Palette.h (name them there and use the name):" >&2
  echo "$bad" >&2
  failed=1
fi

# The phone's own hues (white, clear, the greys, red...) go through the
# palette too, under the name of what they are used for.
hue='UIColor::(clear|black|white|lightGray|darkGray|gray|red|green|blue|orange|darkText|system[A-Za-z]*)Color[[:space:]]*\('
hues=()
for f in "${files[@]}"; do [ "$f" = widgets/Palette.h ] || hues+=("$f"); done
bad=""
if [ ${#hues[@]} -gt 0 ]; then
  bad="$(grep -nE "$hue" "${hues[@]}" || true)"
fi
if [ -n "$bad" ]; then
  echo "System hues outside widgets/Palette.h (use the palette entry for their role):" >&2
  echo "$bad" >&2
  failed=1
fi

# Text sizes are named by role in widgets/TextSizes.h; a point size written
# as a number anywhere else is a size no other screen can share.
size='(systemFontOfSize|fontWithSize|fontWithName)[[:space:]]*\([^()]*\b[0-9]+(\.[0-9]*)?[[:space:]]*\)|TextStyle[[:space:]]*\([[:space:]]*[0-9]'
sized=()
for f in "${files[@]}"; do [ "$f" = widgets/TextSizes.h ] || sized+=("$f"); done
bad=""
if [ ${#sized[@]} -gt 0 ]; then
  bad="$(grep -nE "$size" "${sized[@]}" || true)"
fi
if [ -n "$bad" ]; then
  echo "Literal font sizes outside widgets/TextSizes.h (use the size named for the text's role):" >&2
  echo "$bad" >&2
  failed=1
fi
[ -z "$failed" ]
