#!/usr/bin/env bash
# Prints each performance figure beside its budget, from an optimised build of its own
# (build-release): the frame benchmarks, the search benchmarks, whole-process timings of
# start-up, `fourinrow-analyse` against the plain transcription's process, the end-to-end
# script speed and the peak memory of many headless matches.
#   bash scripts/perf-figures.sh          (a window figure needs DISPLAY; skipped without one)
# The machine may be shared: the figures are medians, and the analyse pair is timed in turns.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-release"
jobs="${FIAR_JOBS:-4}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null
export SDL_AUDIODRIVER=dummy
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

row() { printf '%-58s %12s   budget %s\n' "$1" "$2" "$3"; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
bench_ms() {  # benchmark binary, filter -> median real time in ms
    SDL_VIDEODRIVER="${3:-dummy}" "$1" --benchmark_filter="$2" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, -v col="${4:-3}" '/_median"/ {print $col}'
}
now_ns() { date +%s%N; }

echo "== frames"
row "match frame, disc falling, headless 540x960 (ms)" "$(bench_ms "$build/bench/bench_match_frame" 'BM_MatchFrame/540')" "2"
row "match frame, disc falling, headless 1080x2340 (ms)" "$(bench_ms "$build/bench/bench_match_frame" 'BM_MatchFrame/1080')" "6"
row "result popup in flight, headless 540x960 (ms)" "$(bench_ms "$build/bench/bench_match_frame" 'BM_ResultPopupFrame/540')" "2"
row "result popup in flight, headless 1080x2340 (ms)" "$(bench_ms "$build/bench/bench_match_frame" 'BM_ResultPopupFrame/1080')" "6"
if [ -n "${DISPLAY:-}" ]; then
    row "match frame in a window 540x960, CPU (ms)" \
        "$(bench_ms "$build/bench/bench_match_frame" 'BM_MatchFrameInWindow/540' x11 4)" "1"
    # The menu left alone in a window: its CPU ticks over 10 s, once the loading screen is done.
    "$build/fourinrow" --data-dir "$data/menu" >/dev/null 2>&1 &
    game=$!
    sleep 8
    t0=$(awk '{print $14 + $15}' "/proc/$game/stat"); sleep 10; t1=$(awk '{print $14 + $15}' "/proc/$game/stat")
    kill "$game"; wait "$game" 2>/dev/null || true
    row "menu in a window (% of a core)" "$(awk -v t=$(( t1 - t0 )) -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", t / hz / 10 * 100}')" "< 3"
fi

echo "== frames of every screen, headless (drawn every frame; 1920x1080 and 3840x2160 measured, no budget)"
for size in 540/960 1080/2340 1920/1080 3840/2160; do
    case "$size" in 540/960) budget=1 ;; 1080/2340) budget=3 ;; *) budget="-" ;; esac
    for screen in Loading Menu OptionsPopup SettingsPopup EmojiPicker PausePopup; do
        row "$screen frame ${size/\//x} (ms)" "$(bench_ms "$build/bench/bench_screen_frames" "BM_${screen}Frame/$size\$")" "$budget"
    done
    for screen in MatchFrame ResultPopupFrame ResultPopupLandedFrame; do
        row "$screen ${size/\//x} (ms)" "$(bench_ms "$build/bench/bench_match_frame" "BM_$screen/$size\$")" "$budget"
    done
done

echo "== start-up (median of 7, launch to first drawn frame)"
first_frame() {
    for _ in 1 2 3 4 5 6 7; do
        FIAR_FIRST_FRAME_REPORT="$(python3 -c 'import time; print(time.monotonic_ns())')" "$@" 2>/dev/null |
            awk '/first frame after/ {print $4}'
    done | median
}
row "headless (ms)" "$(SDL_VIDEODRIVER=dummy first_frame "$build/fourinrow" --headless --data-dir "$data/start")" "150"
if [ -n "${DISPLAY:-}" ]; then
    row "window (ms)" "$(first_frame "$build/fourinrow" --data-dir "$data/start")" "150"
fi

echo "== analyse as a whole process (median of 21 turns, empty board and mid-game)"
ratios=()
for pos in "" 4455 3344 443322; do
    for _ in $(seq 21); do
        a0=$(now_ns); "$build/fourinrow-analyse" "$pos" >/dev/null; a1=$(now_ns)
        "$build/bench/plain-analyse" "$pos" >/dev/null; b1=$(now_ns)
        echo "$(( a1 - a0 )) $(( b1 - a1 ))"
    done > "$data/pair"
    ratios+=("$(awk '{print $1/$2}' "$data/pair" | median)")
done
row "fourinrow-analyse / plain transcription, per position" "${ratios[*]}" "<= 2"

echo "== search"
SDL_VIDEODRIVER=dummy "$build/bench/bench_search" --benchmark_filter='^$' 2>/dev/null | sed -n '/empty board/,$p' || true
echo "   budgets: empty board <= 50 us, mid-game median <= 10 us, >= 10x the transcription"

echo "== headless end-to-end"
script="$data/match.txt"
{ echo "wait 7"; echo "tap btnTwo"; echo "wait 1"; echo "tap btnPlay"; echo "wait 1"
  for c in 3 4 3 4 3 4 3; do echo "tap CELL_GAME_0x$c"; echo "wait 0.6"; done; echo "wait 3"; } > "$script"
t0=$(now_ns); SDL_VIDEODRIVER=dummy "$build/fourinrow" --headless --data-dir "$data/e2e" --script "$script" >/dev/null 2>&1; t1=$(now_ns)
row "game seconds per wall second (a 16.2 s match script)" "$(awk -v ns=$(( t1 - t0 )) 'BEGIN {printf "%.1f", 16.2 / (ns / 1e9)}')" ">= 20"

echo "== memory"
matches="${FIAR_MATCHES:-1000}"
{ echo "wait 7"
  for i in $(seq "$matches"); do
    echo "tap btnTwo"; echo "wait 1"
    if [ "$i" = 1 ]; then echo "tap btnPlay"; echo "wait 1"; fi  # the tutorial shows once
    for c in 3 4 3 4 3 4 3; do echo "tap CELL_GAME_0x$c"; echo "wait 0.6"; done
    echo "wait 3"; echo "tap btnHome"; echo "wait 1"; done; } > "$data/many.txt"
SDL_VIDEODRIVER=dummy /usr/bin/time -o "$data/peak" -f '%M' "$build/fourinrow" --headless --data-dir "$data/many" \
    --script "$data/many.txt" >/dev/null 2>&1
peak=$(tail -1 "$data/peak")
row "peak memory over $matches headless matches (MB)" "$(awk -v k="$peak" 'BEGIN {printf "%.1f", k/1024}')" "<= 60"
