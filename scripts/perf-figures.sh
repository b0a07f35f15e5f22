#!/usr/bin/env bash
# Prints each performance figure beside its budget, from an optimised build of its own
# (build-release): the frame benchmarks, the search benchmarks, whole-process timings of
# start-up (this game's first content in a window beside the peers' too), `fourinrow-analyse`
# against the plain transcription's process, the end-to-end script speed, idle CPU and memory
# in a window (beside GNOME's four-in-a-row and KDE's kfourinline when they are installed), and
# the memory and profile of many headless matches.
#   bash scripts/perf-figures.sh          (window figures need DISPLAY, e.g. an Xvfb; skipped without one)
#   FIAR_MATCHES=1000                     headless matches for the memory and profile figures
#   FIAR_WINDOW_MATCHES=100               matches played in a window for its memory figure
#   FIAR_PEER_MATCHES=0                   matches the peers play by keys first (GNOME's only; about 15 s each)
#   FIAR_START_RUNS=11                    starts measured of each program
# The machine may be shared: the figures are medians, and the analyse pair is timed in turns.
# Every timed gap is measured with bash's own clock ($EPOCHREALTIME): no process starts in it
# but the one measured. The packaged configuration shows test ads; the scripts close them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-release"
jobs="${FIAR_JOBS:-4}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null
game="$build/fourinrow"
data="$(mktemp -d)"
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$data"
}
trap cleanup EXIT

row() { printf '%-62s %14s   budget %s\n' "$1" "$2" "$3"; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
largest() { sort -g | tail -1; }
bench_ms() {  # benchmark binary, filter -> median real time in ms
    SDL_VIDEODRIVER="${3:-dummy}" SDL_AUDIODRIVER=dummy "$1" --benchmark_filter="$2" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, -v col="${4:-3}" '/_median"/ {print $col}'
}
us() { echo "${1/./}"; }  # $EPOCHREALTIME as microseconds
# CPU time of every thread of a process (ns), its resident memory (MB), its idle share of a core.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
idle_pct() {  # pid seconds
    local a b
    a=$(cpu_ns "$1"); sleep "$2"; b=$(cpu_ns "$1")
    # A thread that ended meanwhile takes its time with it: never below nothing.
    awk -v a="$a" -v b="$b" -v s="$2" 'BEGIN {d = b - a; printf "%.2f", (d > 0 ? d : 0) / 1e9 / s * 100}'
}
# A script of N two-player matches from the menu (the tutorial once); test ads are closed where
# they may show. Extra lines after a `--` go after the last match.
matches_script() {  # count file [marker-shot-after-start] [marker-shot-after-last]
    { echo "wait 7"; [ -n "${3:-}" ] && echo "shot $3"
      for i in $(seq "$1"); do
        echo "tap btnTwo"; echo "wait 1"; echo "tapif btnAdClose"; echo "wait 0.5"
        if [ "$i" = 1 ]; then echo "tap btnPlay"; echo "wait 1"; echo "tapif btnAdClose"; echo "wait 0.5"; fi
        for c in 3 4 3 4 3 4 3; do echo "tap CELL_GAME_0x$c"; echo "wait 0.6"; done
        echo "wait 3"; echo "tapif btnAdClose"; echo "wait 0.5"
        echo "tap btnHome"; echo "wait 1"; echo "tapif btnAdClose"; echo "wait 0.5"
      done
      # A scripted window runs its game time as fast as it draws (some 100 times real time): the
      # game is held half an hour of game time after the last match, so its memory can be read.
      if [ -n "${4:-}" ]; then echo "shot $4"; for _ in $(seq 30); do echo "wait 60"; done; fi; } > "$2"
}

echo "== frames"
row "match frame, disc falling, headless 540x960 (ms)" "$(bench_ms "$build/bench/bench_match_frame" 'BM_MatchFrame/540')" "2"
row "match frame, disc falling, headless 1080x2340 (ms)" "$(bench_ms "$build/bench/bench_match_frame" 'BM_MatchFrame/1080')" "6"
row "result popup in flight, headless 540x960 (ms)" "$(bench_ms "$build/bench/bench_match_frame" 'BM_ResultPopupFrame/540')" "2"
row "result popup in flight, headless 1080x2340 (ms)" "$(bench_ms "$build/bench/bench_match_frame" 'BM_ResultPopupFrame/1080')" "6"
if [ -n "${DISPLAY:-}" ]; then
    row "match frame in a window 540x960, CPU (ms)" \
        "$(bench_ms "$build/bench/bench_match_frame" 'BM_MatchFrameInWindow/540' x11 4)" "1"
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

runs="${FIAR_START_RUNS:-11}"
echo "== start-up ($runs runs, launch to first drawn frame: median / largest, then every run)"
summary() {  # file of figures -> "median / largest (every run)"
    echo "$(median < "$1") / $(largest < "$1")   ($(tr '\n' ' ' < "$1" | sed 's/ $//'))"
}
first_frame() {
    for _ in $(seq "$runs"); do
        FIAR_FIRST_FRAME_REPORT="${EPOCHREALTIME/./}" "$@" 2>/dev/null | awk '/first frame after/ {print $4}'
    done > "$data/first"
    summary "$data/first"
}
row "headless, dummy audio (ms)" \
    "$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy first_frame "$game" --headless --data-dir "$data/start")" "150"
if [ -n "${DISPLAY:-}" ]; then
    row "window, dummy audio (ms)" "$(SDL_AUDIODRIVER=dummy first_frame "$game" --data-dir "$data/start")" "120"
    # SDL's own choice of driver: on a machine without a sound card its open fails slowly.
    row "window, the real audio driver (ms)" "$(unset SDL_AUDIODRIVER; first_frame "$game" --data-dir "$data/start")" "120 every run"
    # The same yardstick for all three, measured from outside in turns: launch to the first
    # moment a window of the program shows content on the display.
    paint="$build/bench/first-paint"
    if [ -x "$paint" ]; then
        : > "$data/paint-game"; : > "$data/paint-gnome"; : > "$data/paint-kde"
        for _ in $(seq "$runs"); do
            env -u SDL_AUDIODRIVER "$paint" "$game" --data-dir "$data/start" | awk '{print $4}' >> "$data/paint-game"
            [ -x /usr/games/four-in-a-row ] && "$paint" /usr/games/four-in-a-row | awk '{print $4}' >> "$data/paint-gnome"
            [ -x /usr/games/kfourinline ] && PATH="$PATH:/usr/games" "$paint" /usr/games/kfourinline |
                awk '{print $4}' >> "$data/paint-kde"
        done
        row "first content in a window, this game (ms)" "$(summary "$data/paint-game")" "120 every run"
        [ -s "$data/paint-gnome" ] && row "first content in a window, GNOME four-in-a-row (ms)" "$(summary "$data/paint-gnome")" "beside"
        [ -s "$data/paint-kde" ] && row "first content in a window, KDE kfourinline (ms)" "$(summary "$data/paint-kde")" "beside"
    fi
fi

echo "== idle and memory in a window (540x960; CPU of every thread over 10 s; SDL's own audio driver)"
if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
    # Where the buttons are, from a headless run of the same size (top-left pixels).
    printf 'wait 7\ndump\ntap btnTwo\nwait 1\ntapif btnAdClose\nwait 0.5\ndump\n' > "$data/where.txt"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --size 540x960 --data-dir "$data/where" \
        --script "$data/where.txt" > "$data/where.out" 2>/dev/null
    centre() { grep "\"name\":\"$1\"" "$data/where.out" | head -1 | sed 's/.*"rect":\[\([-0-9]*\),\([-0-9]*\),\([0-9]*\),\([0-9]*\)\].*/\1 \2 \3 \4/' |
        awk '{print int($1 + $3 / 2), int($2 + $4 / 2)}'; }
    click() {  # pid name
        local w; w=$(xdotool search --pid "$1" 2>/dev/null | tail -1)
        # shellcheck disable=SC2046
        [ -n "$w" ] && xdotool mousemove --window "$w" $(centre "$2") click 1
    }
    # SDL's dummy audio driver mixes on a thread of its own (about 0.2 % of a core), as a sound
    # card would: the idle figures are those of the machine, with whatever sound it has.
    env -u SDL_AUDIODRIVER "$game" --size 540x960 --data-dir "$data/idle" >/dev/null 2>&1 &
    pid=$!; started+=("$pid")
    sleep 8
    row "this game: menu, idle (% of a core)" "$(idle_pct "$pid" 10)" "0.2"
    row "this game: resident memory after start (MB)" "$(rss_mb "$pid")" "<= GNOME's"
    click "$pid" btnTwo; sleep 1.5; click "$pid" btnAdClose; sleep 0.5; click "$pid" btnPlay; sleep 3
    row "this game: board, idle (% of a core)" "$(idle_pct "$pid" 10)" "0.2"
    kill "$pid"; wait "$pid" 2>/dev/null || true

    window_matches="${FIAR_WINDOW_MATCHES:-100}"
    matches_script "$window_matches" "$data/window.txt" "$data/started.png" "$data/played.png"
    env -u SDL_AUDIODRIVER "$game" --size 540x960 --data-dir "$data/window" --script "$data/window.txt" >/dev/null 2>&1 &
    pid=$!; started+=("$pid")
    at_start="" ; after=""; : > "$data/rss"
    while kill -0 "$pid" 2>/dev/null; do
        rss=$(rss_mb "$pid" 2>/dev/null || true)
        [ -z "$at_start" ] && [ -e "$data/started.png" ] && at_start="$rss"
        [ -n "$at_start" ] && [ -n "$rss" ] && [ -z "$after" ] && echo "$rss" >> "$data/rss"
        [ -z "$after" ] && [ -e "$data/played.png" ] && after="$rss" && kill "$pid"
        sleep 0.05
    done
    wait "$pid" 2>/dev/null || true
    row "this game: memory at the first match / after $window_matches in a window (MB)" "${at_start:-?} / ${after:-?}" "<= GNOME's, flat"
    row "this game: memory over those matches, lowest - highest (MB)" "$(sort -g "$data/rss" | head -1) - $(largest < "$data/rss")" "flat"

    if [ -x /usr/games/four-in-a-row ]; then
        /usr/games/four-in-a-row >/dev/null 2>&1 &
        pid=$!; started+=("$pid")
        sleep 8
        row "GNOME four-in-a-row: board, idle (% of a core)" "$(idle_pct "$pid" 10)" "beside"
        row "GNOME four-in-a-row: resident memory after start (MB)" "$(rss_mb "$pid")" "beside"
        peer_matches="${FIAR_PEER_MATCHES:-0}"
        if [ "$peer_matches" -gt 0 ]; then
            w=$(xdotool search --pid "$pid" | tail -1)
            xdotool windowfocus "$w"
            for _ in $(seq "$peer_matches"); do
                # New Game, then its Start Game button (one player, easy), then drops by keys.
                xdotool key ctrl+n; sleep 0.4; xdotool mousemove 341 476 click 1; sleep 0.4; xdotool windowfocus "$w"
                for _ in $(seq 22); do
                    case $((RANDOM % 3)) in 0) xdotool key Left ;; 1) xdotool key Right ;; esac
                    xdotool key Down; sleep 0.6
                done
            done
            row "GNOME four-in-a-row: memory after $peer_matches matches (MB)" "$(rss_mb "$pid")" "beside"
        fi
        kill "$pid"; wait "$pid" 2>/dev/null || true
    fi
    if [ -x /usr/games/kfourinline ]; then
        PATH="$PATH:/usr/games" /usr/games/kfourinline >/dev/null 2>&1 &  # its computer player is found on the PATH
        pid=$!; started+=("$pid")
        sleep 8
        row "KDE kfourinline: start screen, idle (% of a core)" "$(idle_pct "$pid" 10)" "beside"
        row "KDE kfourinline: resident memory after start (MB)" "$(rss_mb "$pid")" "beside"
        kill "$pid"; wait "$pid" 2>/dev/null || true
    fi
else
    echo "   (needs DISPLAY and xdotool)"
fi

echo "== analyse as a whole process (median of 21 turns, empty board and mid-game)"
ratios=()
for pos in "" 4455 3344 443322; do
    for _ in $(seq 21); do
        a0=$EPOCHREALTIME; "$build/fourinrow-analyse" "$pos" >/dev/null; a1=$EPOCHREALTIME
        "$build/bench/plain-analyse" "$pos" >/dev/null; b1=$EPOCHREALTIME
        echo "$(( $(us "$a1") - $(us "$a0") )) $(( $(us "$b1") - $(us "$a1") ))"
    done > "$data/pair"
    ratios+=("$(awk '{print $1/$2}' "$data/pair" | median)")
done
row "fourinrow-analyse / plain transcription, per position" "${ratios[*]}" "<= 1.3"

echo "== search"
SDL_VIDEODRIVER=dummy "$build/bench/bench_search" --benchmark_filter='^$' 2>/dev/null | sed -n '/empty board/,$p' || true
echo "   budgets: empty board <= 50 us, mid-game median <= 10 us, >= 10x the transcription"

echo "== headless end-to-end"
script="$data/match.txt"
{ echo "wait 7"; echo "tap btnTwo"; echo "wait 1"; echo "tapif btnAdClose"; echo "wait 0.5"; echo "tap btnPlay"; echo "wait 1"
  for c in 3 4 3 4 3 4 3; do echo "tap CELL_GAME_0x$c"; echo "wait 0.6"; done; echo "wait 3"; } > "$script"
t0=$EPOCHREALTIME
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$data/e2e" --script "$script" >/dev/null 2>&1
t1=$EPOCHREALTIME
row "game seconds per wall second (a 16.7 s match script)" \
    "$(awk -v us=$(( $(us "$t1") - $(us "$t0") )) 'BEGIN {printf "%.1f", 16.7 / (us / 1e6)}')" ">= 20"

echo "== memory and profile of many headless matches"
matches="${FIAR_MATCHES:-1000}"
matches_script "$matches" "$data/many.txt"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -o "$data/peak" -f '%M %x' "$game" --headless \
    --data-dir "$data/many" --script "$data/many.txt" >/dev/null 2>&1 || true
read -r peak status < <(tail -1 "$data/peak")
row "peak memory over $matches headless matches (MB; the script's status)" \
    "$(awk -v k="$peak" 'BEGIN {printf "%.1f", k/1024}') ($status)" "<= 60 (0)"
if command -v perf >/dev/null; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy perf record -q -F 999 -o "$data/perf.data" "$game" --headless \
        --data-dir "$data/profiled" --script "$data/many.txt" >/dev/null 2>&1 || true
    # Component lookups: the type searches (dynamic_cast and its type-name compares) and the lookups' own code.
    share=$(perf report -i "$data/perf.data" --no-children --sort symbol --stdio 2>/dev/null |
        awk '/^ +[0-9.]+%/ && /dynamic_cast|do_dyncast|strcmp|GetComponent|Matching<|ForEachComponent/ {s += $1} END {printf "%.1f", s}')
    row "component lookups in the profile of those matches (%)" "$share" "< 5"
fi
