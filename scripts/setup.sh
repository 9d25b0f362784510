#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent and
# quiet when everything is present.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config lld
  qt6-base-dev libqt6network6 libqt6gui6 qt6-qpa-plugins
  libsqlite3-dev libicu-dev liblitehtml-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fontconfig
  python3-pil
  clang-format clang libfuzzer-14-dev
  locales
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# A locale that writes numbers with a decimal comma, for the tests that check
# the app's numbers do not follow the process locale.
ensure_locale() {
  locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && return 0
  echo "Generating the de_DE.UTF-8 locale"
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
}

if [ ${#missing[@]} -eq 0 ]; then
  ensure_locale
  exit 0
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another install (a second setup, the system's own updates) may hold the
# package lock for a while: wait for it, up to three minutes, rather than fail.
wait_s=180
apt_locked() {
  local log status=0
  log="$(mktemp)"
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout="$wait_s" "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] && grep -qiE 'could not get lock|unable to lock|is another process using it' "$log"; then
    status=100
  elif [ "$status" -ne 0 ]; then
    cat "$log" >&2
  fi
  rm -f "$log"
  return "$status"
}
apt_wait() {
  local waited=0 status
  while :; do
    status=0
    apt_locked "$@" || status=$?
    [ "$status" -ne 100 ] && return "$status"
    if [ "$waited" -ge "$wait_s" ]; then
      echo "setup: the package lock is still held after ${wait_s} s; try again when the other install ends" >&2
      return 1
    fi
    [ "$waited" -eq 0 ] && echo "setup: waiting for another package install to finish..." >&2
    sleep 5
    waited=$((waited + 5))
  done
}
apt_wait update -qq
apt_wait install -y -qq "${missing[@]}"
ensure_locale
