#!/usr/bin/env bash
# Installs what is missing, builds the app and the sample server (nothing
# else), starts the server on 127.0.0.1 and runs the app against it in a demo
# sandbox: a 375 x 667 window where a display exists, otherwise the four
# tabs rendered to PNG files in build/app-tabs/ (their paths are printed).
# The server stops when the app exits.
#
#   scripts/run-app.sh [--reset] [--port N] [--sandbox DIR] [--build-dir DIR]
#                      [-- app options...]
#     --reset          empty the demo sandbox first (the first-open guide shows again)
#     --port N         the server's port (default: a free one)
#     --sandbox DIR    the app's data folder (default: build/demo-sandbox)
#     --build-dir DIR  build in this configured build folder instead of build/
#                      (CI passes its sanitized one, built in the same unity
#                      batches, so that it compiles the app once)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
sandbox="$build/demo-sandbox"
bin=""
port=0
reset=0
while [ $# -gt 0 ]; do
  case "$1" in
    --reset) reset=1; shift ;;
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --sandbox) sandbox="${2:?--sandbox needs a folder}"; shift 2 ;;
    --build-dir) bin="${2:?--build-dir needs a folder}"; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
case "$port" in ''|*[!0-9]*) echo "run-app: bad port: $port" >&2; exit 2 ;; esac

"$here/scripts/setup.sh"
if [ -n "$bin" ] && [ -f "$bin/CMakeCache.txt" ]; then
  cmake --build "$bin" -j "${ZEPH_JOBS:-$(nproc)}" --target zephyrine zeph-sample-server
else
  # The same build folder and batches as the plain test command.
  bin="${bin:-$build}"
  "$here/scripts/build.sh" "$bin" --target zephyrine zeph-sample-server
fi
mkdir -p "$build"

[ "$reset" = 1 ] && rm -rf "$sandbox"
mkdir -p "$sandbox"

# The server writes its port once it listens; it exits at once when it cannot.
run_dir="$(mktemp -d)"
server_pid=""
# shellcheck disable=SC2317  # called by the trap
cleanup() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$run_dir"
}
trap cleanup EXIT
"$bin/sample/zeph-sample-server" --port "$port" --port-file "$run_dir/port" \
  --log "$build/sample-server-requests.log" &
server_pid=$!
for _ in $(seq 100); do
  [ -s "$run_dir/port" ] && break
  if ! kill -0 "$server_pid" 2>/dev/null; then
    wait "$server_pid" || true
    server_pid=""
    echo "run-app: the sample server did not start (port $port in use?)" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$run_dir/port" ]; then
  echo "run-app: the sample server did not report its port" >&2
  exit 1
fi
address="http://127.0.0.1:$(cat "$run_dir/port")"
echo "run-app: sample server at $address (requests logged to $build/sample-server-requests.log)"

# Addresses and placeholders only: the settings file never holds a real key.
settings="$build/demo-settings.json"
cat > "$settings" <<EOF
{
  "api.baseUrl": "$address",
  "api.downloadHost": "$address",
  "share.siteUrl": "$address",
  "messaging.appKey": "placeholder",
  "reachability.host": "www.example.com",
  "appStore.host": "apps.example.com",
  "appStore.appId": "1000000001"
}
EOF

app=("$bin/app/zephyrine" --sandbox "$sandbox" --settings "$settings")
status=0
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ "${QT_QPA_PLATFORM:-}" = offscreen ]; then
  export QT_QPA_PLATFORM=offscreen
  # Headless: the four tabs as PNGs in one folder; the app prints their paths.
  tabs="$build/app-tabs"
  rm -rf "$tabs"
  "${app[@]}" --render-tabs "$tabs" "$@" || status=$?
  [ "$status" = 0 ] && echo "run-app: the four tabs are in $tabs"
else
  "${app[@]}" "$@" || status=$?
fi
exit "$status"
