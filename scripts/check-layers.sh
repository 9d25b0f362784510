#!/usr/bin/env bash
# Fails when a library includes a header of a library it must not depend on.
# The direction: platform <- widgets/helpers <- api <- widgets <- shell
# <- widgets/screens <- the subsystem folders, which never include each
# other (they make each other's screens by name through the type registry).
# Linking catches calls across the line, but not inline or template code.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
status=0
# check DIR ALLOWED [DENIED]: DIR's own subfolders that are libraries of
# their own (widgets/helpers, widgets/screens) are checked by their own line.
check() {
  local dir="$1" allowed="$2" denied="${3:-}"
  [ -d "$dir" ] || return 0
  local excl=()
  [ "$dir" = widgets ] && excl=(--exclude-dir=helpers --exclude-dir=screens)
  local bad
  bad="$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/' "$dir" "${excl[@]}" --include='*.h' --include='*.cpp' \
    | grep -vE "#[[:space:]]*include[[:space:]]*\"($allowed)/" || true)"
  if [ -n "$denied" ]; then
    bad="$bad$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($denied)/" "$dir" "${excl[@]}" --include='*.h' --include='*.cpp' || true)"
  fi
  if [ -n "$bad" ]; then
    echo "$dir may include only from: ${allowed//|/, }${denied:+ (never $denied)}" >&2
    echo "$bad" >&2
    status=1
  fi
}
check platform 'platform'
check widgets/helpers 'platform|widgets/helpers'
check api 'platform|widgets/helpers|api'
check widgets 'platform|widgets/helpers|api|widgets' 'widgets/screens'
check shell 'platform|widgets/helpers|api|widgets|shell' 'widgets/screens'
# The contracts other folders reach each other through stand on their own:
# no screen base, store or screen of the shell behind them.
check shell/contracts 'platform|widgets/helpers|api|widgets|shell/contracts'
check widgets/screens 'platform|widgets/helpers|api|widgets|shell'
lower='platform|widgets/helpers|api|widgets|shell'
check feed "$lower|feed"
check question "$lower|question"
check ask "$lower|ask"
check roles "$lower|roles"
check honor "$lower|honor"
check essence "$lower|essence"
check space "$lower|space"
check social "$lower|social"
check search "$lower|search"
# The fuzz programs reach parsers up to the shell, never a screen.
check fuzz "$lower|fuzz"
# The sample server stands apart from the app: its own code and the loopback
# server only (the app's folders already may not include it).
check sample 'sample|tests/support'
exit $status
