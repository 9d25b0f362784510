#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UBSan, in
# build-fuzz) and runs one from its corpus, or replays them all.
#
#   scripts/fuzz.sh TARGET [SECONDS]   fuzz TARGET for SECONDS (default 60); new
#                                      inputs go to fuzz-out/corpus/TARGET, a
#                                      finding to fuzz-out/artifacts/TARGET/
#   scripts/fuzz.sh --replay           run every target once over its seeds and
#                                      regression inputs; fails on a finding (CI)
#   scripts/fuzz.sh --build            only build
#
# Targets: reply form multipart archive stores roles html. A finding's input,
# once mended, goes to tests/fixtures/fuzz/TARGET/: a fixture of the ordinary
# tests' regression test, and replayed here every time.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZEPH_FUZZ_BUILD:-$here/build-fuzz}"
out="$here/fuzz-out"
targets=(reply form multipart archive stores roles html)

usage() { sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }

build_targets() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Only the libraries under the parsers are built; optimised a little, as
  # a fuzzer's speed is its reach, with line tables for the reports.
  # ZEPH_FUZZ_FLAGS overrides that (CI, which only replays, builds at -O0).
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DZEPH_FUZZ=ON -DZEPH_BENCH=OFF \
    -DZEPH_UNITY=ON -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=${ZEPH_FUZZ_FLAGS:--O1 -g1}" \
    "${launcher[@]}" >/dev/null
  local names=()
  for t in "${targets[@]}"; do names+=("${t}_fuzzer"); done
  cmake --build "$build" -j "${ZEPH_JOBS:-$(nproc)}" --target "${names[@]}"
}

# Copies the files of `find` arguments into a fresh folder (a seed folder may
# not be a checkout's folder: libFuzzer writes into the first one it is given).
collect() {
  local dir="$1"; shift
  rm -rf "$dir" && mkdir -p "$dir"
  find "$@" -type f -size -65k -print0 | while IFS= read -r -d '' f; do
    cp "$f" "$dir/$(echo "$f" | md5sum | cut -c1-16)-$(basename "$f")"
  done
}

# The seed folders of a target, one a line.
seeds() {
  local t="$1" s="$build/seeds"
  case "$t" in
    reply)
      collect "$s/reply" "$here/sample/fixtures" "$here/tests/fixtures/api" -name '*.json'
      echo "$s/reply" ;;
    roles)
      collect "$s/roles" "$here/tests/fixtures/roles" "$here/sample/fixtures/records" -name '*.json'
      echo "$s/roles" ;;
    archive) echo "$here/fuzz/seeds/archive"; echo "$here/fuzz/seeds/stores" ;;
    stores) echo "$here/fuzz/seeds/stores"; echo "$here/fuzz/seeds/archive" ;;
    html) echo "$here/sample/fixtures/pages"; echo "$here/fuzz/seeds/html" ;;
    *) echo "$here/fuzz/seeds/$t" ;;
  esac
  if [ -d "$here/tests/fixtures/fuzz/$t" ]; then echo "$here/tests/fixtures/fuzz/$t"; fi
}

dict() {
  case "$1" in
    form | multipart | html) echo "$here/fuzz/dict/$1.dict" ;;
    *) echo "$here/fuzz/dict/json.dict" ;;
  esac
}

known() { local t; for t in "${targets[@]}"; do [ "$t" = "$1" ] && return 0; done; return 1; }

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen

[ $# -ge 1 ] || usage
case "$1" in
  --build) build_targets ;;
  --replay)
    build_targets
    for t in "${targets[@]}"; do
      mapfile -t dirs < <(seeds "$t")
      echo "fuzz: replaying $t"
      # -runs=0: each input once, nothing new; a crash, a sanitizer report,
      # a failed check or an input over the time limit fails the step.
      "$build/fuzz/${t}_fuzzer" -runs=0 -timeout=25 "${dirs[@]}" 2>"$build/replay-$t.log" ||
        { tail -n 60 "$build/replay-$t.log" >&2; echo "fuzz: $t failed" >&2; exit 1; }
    done ;;
  -*) usage ;;
  *)
    t="$1"; seconds="${2:-60}"
    known "$t" || { echo "fuzz.sh: no target '$t' (${targets[*]})" >&2; exit 2; }
    build_targets
    mapfile -t dirs < <(seeds "$t")
    mkdir -p "$out/corpus/$t" "$out/artifacts/$t"
    max_len=4096
    case "$t" in reply | roles | html) max_len=16384 ;; esac
    exec "$build/fuzz/${t}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -max_len="$max_len" -dict="$(dict "$t")" -artifact_prefix="$out/artifacts/$t/" \
      -print_final_stats=1 "$out/corpus/$t" "${dirs[@]}" ;;
esac
