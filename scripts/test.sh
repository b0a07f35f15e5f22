#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test three times: in a plain
# build, in a build with the address and undefined-behaviour sanitizers, and under the
# thread sanitizer; then a short run of every fuzz target. Warnings are errors in the first two.
#   scripts/test.sh [BUILD_DIR]
# BUILD_DIR (or FIAR_BUILD_DIR) holds the build folders (build-test, build-android-check,
# build-sanitize, build-tsan, build-fuzz);
# by default the checkout itself. Nothing else is written, so a read-only checkout is tested
# with a writable BUILD_DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-${FIAR_BUILD_DIR:-$root}}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
"$root/scripts/install-deps.sh"
jobs="${FIAR_JOBS:-$(nproc)}"   # FIAR_JOBS caps parallel jobs on a shared machine
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cmake -S "$root" -B "$out/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIAR_WERROR=ON >/dev/null
cmake --build "$out/build-test" -j"$jobs"
ctest --test-dir "$out/build-test" -j"$jobs" --output-on-failure --timeout 300

# What can be built for Android phones still builds for them (docs/ANDROID.md).
FIAR_JOBS="$jobs" "$root/scripts/android-check.sh" "$out/build-android-check"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S "$root" -B "$out/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIAR_SANITIZE=ON -DFIAR_BUILD_BENCH=OFF \
  -DFIAR_WERROR=ON >/dev/null
cmake --build "$out/build-sanitize" -j"$jobs"
ctest --test-dir "$out/build-sanitize" -j"$jobs" --output-on-failure --timeout 600

# Then every test under the thread sanitizer, which needs a build folder of its own.
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
cmake -S "$root" -B "$out/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIAR_SANITIZE_THREAD=ON -DFIAR_BUILD_BENCH=OFF >/dev/null
cmake --build "$out/build-tsan" -j"$jobs"
ctest --test-dir "$out/build-tsan" -j"$jobs" --output-on-failure --timeout 900

# A short run of every fuzz target (clang, a build folder of its own); FIAR_FUZZ_SECONDS per target.
FIAR_JOBS="$jobs" FIAR_FUZZ_BUILD_DIR="$out/build-fuzz" bash "$root/scripts/fuzz.sh" "${FIAR_FUZZ_SECONDS:-5}"
