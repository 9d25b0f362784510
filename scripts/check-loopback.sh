#!/usr/bin/env bash
# Runs the tests of a build under strace and counts, per program, every
# connection that leaves loopback or goes to a name server (port 53, on any
# address). The test programs refuse such connections themselves
# (tests/support/LoopbackOnlyNetwork.h), and CI relies on that; this is the
# full audit from outside, which also sees what goes round the programs' own
# guard (the app the render entries start, the checkers, the scripts).
#
# Usage: check-loopback.sh BUILD_DIR OUTDIR [ctest args...]
#   e.g. check-loopback.sh build /tmp/loopback-audit -R 'social|space'
# OUTDIR gets the trace and ctest's log. Exits 1 when anything connected
# outside or to port 53, or a test failed.
#
# Use a plain build: LeakSanitizer stops a traced program (it uses ptrace
# itself), so a sanitized build's leak-checked tests cannot run under strace.
set -uo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD_DIR OUTDIR [ctest args...]" >&2
  exit 2
fi
build="$1"; out="$2"; shift 2
command -v strace >/dev/null || { echo "check-loopback: strace is not installed" >&2; exit 2; }
rm -rf "$out" && mkdir -p "$out"
out="$(cd "$out" && pwd)"

# Forks and execs are traced too, to tell which program made each connect.
(cd "$build" && QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
  strace -f --seccomp-bpf -e trace=connect,execve,clone,clone3,fork,vfork -o "$out/trace" \
  ctest -j "${ZEPH_JOBS:-$(nproc)}" --output-on-failure "$@" >"$out/ctest.log" 2>&1)
tests_rc=$?

python3 - "$out/trace" <<'PY'
import collections, os, re, sys

program = {}  # pid -> the program it runs
by_program = collections.Counter()
by_port = collections.Counter()
examples = {}
for line in open(sys.argv[1], errors="replace"):
    m = re.match(r"(\d+) +(.*)", line)
    if not m:
        continue
    pid, call = m.groups()
    # A child runs its parent's program until it execs one of its own.
    child = re.match(r"(?:<\.\.\. )?(?:clone3?|fork|vfork)\b.*= (\d+)$", call.strip())
    if child:
        program[child.group(1)] = program.get(pid)
        continue
    exe = re.match(r'execve\("([^"]+)".*= 0$', call.strip())
    if exe:
        program[pid] = os.path.basename(exe.group(1))
        continue
    if not call.startswith("connect(") or "AF_INET" not in call:
        continue
    port = re.search(r"htons\((\d+)\)", call)
    port = port.group(1) if port else "?"
    loopback = re.search(r'inet_addr\("127\.|"::1"|"::ffff:127\.', call)
    if loopback and port != "53":
        continue
    name = program.get(pid) or "?"
    by_program[name] += 1
    by_port[port] += 1
    examples.setdefault(name, call.strip()[:160])

total = sum(by_program.values())
print(f"connects off loopback or to port 53: {total}" + (f", by port: {dict(by_port)}" if total else ""))
for name, count in by_program.most_common():
    print(f"  {count:5d} {name}   e.g. {examples[name]}")
# The program is strace's order of events: a thread whose first call is
# printed before its parent's clone returns may be put down to a program that
# ran earlier under the same process id. Any such connect fails the audit.
sys.exit(1 if total else 0)
PY
audit_rc=$?

grep -E "tests passed|tests failed" "$out/ctest.log"
[ "$tests_rc" -eq 0 ] && [ "$audit_rc" -eq 0 ]
