#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address + undefined-behaviour sanitizers) in build-fuzz/
# and runs each for SECONDS (default 5), FIAR_JOBS at a time (default: all CPUs). Each target
# starts from its seeds in tests/fuzz/corpus/<target>/ and keeps what it finds in
# build-fuzz/corpus/<target>/, so longer runs go on from where the last one stopped. A crash,
# leak, timeout or sanitizer report fails the run; the input is kept in build-fuzz/artifacts/.
# The picture and video targets also start from the large hostile seeds make_binary_seeds writes
# into build-fuzz/seeds/ (too large for the tree), take inputs as large as a download may be, and
# count any input that takes over 2 s as a failure: a slow decode is a fault there.
#   bash scripts/fuzz.sh              # the short run of the test command
#   bash scripts/fuzz.sh 600          # ten minutes per target
#   bash scripts/fuzz.sh 60 template  # only the named targets
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-5}"
shift || true
jobs="${FIAR_JOBS:-$(nproc)}"
build="$(realpath -m "${FIAR_FUZZ_BUILD_DIR:-$root/build-fuzz}")"  # FIAR_FUZZ_BUILD_DIR: elsewhere, for a read-only checkout
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DFIAR_FUZZ=ON -DFIAR_BUILD_TESTS=OFF \
  -DFIAR_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]/#/fuzz_}" make_binary_seeds >/dev/null
"$build/tests/fuzz/make_binary_seeds" --large "$build/seeds"

run_one() {
  local name="$1" corpus="$build/corpus/$1" artifacts="$build/artifacts/$1/" log="$build/logs/$1.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  # The run's own folder: a target that writes files writes them there.
  local work limits=(-timeout=20 -max_len=65536) seeds=()
  work="$(mktemp -d)"
  case "$name" in
    picture | video) limits=(-timeout=2 -max_len=1100000) ;;
  esac
  [ -d "$build/seeds/$name" ] && seeds=("$build/seeds/$name")
  if (cd "$work" && "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" "${limits[@]}" -rss_limit_mb=2560 \
        -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$root/tests/fuzz/corpus/$name" "${seeds[@]}" \
        >"$log" 2>&1); then
    status=ok
  else
    status=FAILED
  fi
  rm -rf "$work"
  local runs
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
  printf '%-14s %10s runs %5ss  %s\n' "$name" "$runs" "$seconds" "$status"
  # On a failure: the report's head (what and where), then its tail (the input kept).
  [ "$status" = ok ] || {
    grep -m1 -A24 -E 'ERROR: |runtime error|deadly signal|timeout after' "$log" || true
    echo '  ...'
    tail -8 "$log"
    return 1
  }
}
export -f run_one
export build root seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
