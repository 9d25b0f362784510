#!/usr/bin/env bash
# Fails when a library includes a header of a library it must not depend on:
# platform/ stands alone; widgets/helpers/ builds on platform/; api/ on both.
# Linking catches calls across the line, but not inline or template code.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
status=0
check() {
  local dir="$1" allowed="$2"
  [ -d "$dir" ] || return 0
  local bad
  bad="$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/' "$dir" --include='*.h' --include='*.cpp' \
    | grep -vE "#[[:space:]]*include[[:space:]]*\"($allowed)/" || true)"
  if [ -n "$bad" ]; then
    echo "$dir may include only from: ${allowed//|/, }" >&2
    echo "$bad" >&2
    status=1
  fi
}
check platform 'platform'
check widgets/helpers 'platform|widgets/helpers'
check api 'platform|widgets/helpers|api'
exit $status
