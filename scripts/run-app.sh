#!/usr/bin/env bash
# Installs what is missing, builds the app and runs it: a window where a
# display exists, otherwise one frame rendered to build/app-frame.png.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh" "$here/build"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
  exec "$here/build/app/zephyrine" --render "$here/build/app-frame.png" "$@"
fi
exec "$here/build/app/zephyrine" "$@"
