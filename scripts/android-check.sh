#!/usr/bin/env bash
# Compiles the game for an Android phone (arm64, API level 24) as far as a Debian machine
# allows, and says what was built and what could not be.
#
# Debian ships no Android NDK, so there is no bionic C library and no Android build of SDL2,
# libcurl, SQLite or FFmpeg. What it does ship: clang, which targets Android
# (--target=aarch64-linux-android24: __ANDROID__ set, the Android arm64 ABI), libc++ (the C++
# library the NDK uses) and the arm64 C library headers of glibc, standing in for bionic's.
# With those, every source file is compiled to an arm64 Android object; a file fails only
# when it needs a header that exists here for the desktop alone (SDL2's and FFmpeg's
# configuration headers are made per machine). Header-only or machine-independent headers
# (nlohmann-json, sqlite3.h, curl/*.h) are offered; the desktop's own folders are not.
#
# Then `fourinrow-analyse` (the rules' search and the `analyse` command) is linked into one
# relocatable object: what it still needs from outside must be the C and C++ runtimes alone,
# which an Android app has.
#
# Usage: scripts/android-check.sh [OUTPUT_FOLDER]   (default: build-android-check)
# Exit status 1 when a file of a piece that builds for Android stops building, or when the
# analyser needs anything beyond the runtimes. FIAR_JOBS caps parallel compiles.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-android-check}"
jobs="${FIAR_JOBS:-$(nproc)}"
target=aarch64-linux-android24

cxx="${FIAR_ANDROID_CXX:-clang++}"
libcxx=/usr/lib/llvm-14/include/c++/v1
libc=/usr/aarch64-linux-gnu/include
for need in "$cxx" ld.lld llvm-nm; do
  command -v "$need" >/dev/null || { echo "android-check: $need is missing (scripts/install-deps.sh installs it)"; exit 1; }
done
for dir in "$libcxx" "$libc"; do
  [ -d "$dir" ] || { echo "android-check: $dir is missing (libc++-14-dev, libc6-dev-arm64-cross)"; exit 1; }
done

rm -rf "$out"
mkdir -p "$out/include" "$out/obj" "$out/log" "$out/no-sysroot"
# Headers that read the same on every machine, offered one by one.
ln -s /usr/include/nlohmann "$out/include/nlohmann"
for h in sqlite3.h sqlite3ext.h; do [ -e "/usr/include/$h" ] && ln -s "/usr/include/$h" "$out/include/$h"; done
for c in /usr/include/*/curl; do [ -d "$c" ] && { ln -s "$c" "$out/include/curl"; break; }; done

version="$(sed -n 's/^project(FourInARow VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
flags=(--target="$target" -std=c++20 -fPIC -O1 -Wall -Wextra -Wpedantic
       -nostdinc++ -isystem "$libcxx" --sysroot="$out/no-sysroot" -isystem "$out/include" -isystem "$libc"
       -I "$root" -fconstexpr-steps=2000000000
       -DFIAR_OPENING_BOOK="\"$root/assets/Solver/opening-book.bin\"" -DFIAR_VERSION="\"$version\"")
printf '%s\n' "${flags[@]}" > "$out/flags.txt"

# The pieces, in layer order; "required" ones built completely when this check was written
# and must keep building. The others are tried and reported.
pieces=(
  "required|search|game/search"
  "required|rules|game/rules"
  "required|board|game/board"
  "required|framework|framework"
  "required|platform/escape|platform/escape"
  "required|platform/core|platform/core"
  "required|platform/tween|platform/tween"
  "required|standins/ads|standins/ads"
  "required|platform/diagnostics|platform/diagnostics"
  "required|sdk/core|sdk/core"
  "required|sdk/services|sdk/services"
  "required|sdk/cheat|sdk/cheat"
  "required|game/play|game/play"
  "tried|platform/ui|platform/ui"
  "tried|platform/storage|platform/storage"
  "tried|platform/desktop|platform/desktop"
  "tried|standins/services|standins/services"
  "tried|standins/android|standins/android"
  "tried|platform/net (libcurl)|platform/net"
  "tried|platform/render (SDL2)|platform/render"
  "tried|platform/audio (SDL2_mixer)|platform/audio"
  "tried|platform/video (FFmpeg)|platform/video"
  "tried|app|app"
)

compile_one() {  # source -> object; the log keeps the compiler's words
  local src="$1" rel="${1#"$root"/}"
  local name="${rel//\//_}"
  if "$cxx" "${flags[@]}" -c "$src" -o "$out/obj/${name%.cpp}.o" >"$out/log/${name%.cpp}.log" 2>&1; then
    echo "ok $rel"
  else
    echo "FAIL $rel"
  fi
}
export -f compile_one
export cxx out root
export flags_file="$out/flags.txt"

status=0
: > "$out/summary.txt"
for piece in "${pieces[@]}"; do
  IFS='|' read -r kind label dir <<<"$piece"
  mapfile -t srcs < <(find "$root/$dir" -name '*.cpp' | sort)
  results="$(printf '%s\n' "${srcs[@]}" |
    xargs -P "$jobs" -I{} bash -c 'mapfile -t flags < "$flags_file"; compile_one "$1"' _ {})"
  total=${#srcs[@]}
  built=$(grep -c '^ok ' <<<"$results" || true)
  warned=0
  for src in "${srcs[@]}"; do
    rel="${src#"$root"/}"; log="$out/log/${rel//\//_}"; log="${log%.cpp}.log"
    grep -q 'warning:' "$log" && warned=$((warned + 1))
  done
  line=$(printf '%-32s %3d/%-3d built' "$label" "$built" "$total")
  [ "$warned" -gt 0 ] && line+=" ($warned with warnings)"
  if [ "$built" -lt "$total" ]; then
    # The first missing header or error of each failing file, counted.
    reasons="$(grep '^FAIL ' <<<"$results" | while read -r _ rel; do
      log="$out/log/${rel//\//_}"; log="${log%.cpp}.log"
      grep -m1 -oE "'[^']+' file not found|error: .*" "$log" || echo "error (see $log)"
    done | sort | uniq -c | sort -rn | sed 's/^ *\([0-9]*\) /\1x /' | head -3 | paste -sd ';' -)"
    line+="  not built: $reasons"
    [ "$kind" = required ] && { status=1; line+="  <- must build"; }
  fi
  echo "$line" | tee -a "$out/summary.txt"
done

# fourinrow-analyse, linked as far as possible: everything it needs from outside must come
# from libc++, its ABI library or the C library.
analyse_objs=()
# Its sources: the folders of the libraries it links, and its main.
mapfile -t analyse_srcs < <(cd "$root" && find game/search platform/escape app/cli -name '*.cpp' | sort)
for src in "${analyse_srcs[@]}" app/AnalyseMain.cpp; do
  obj="$out/obj/${src//\//_}"; obj="${obj%.cpp}.o"
  [ -f "$obj" ] || { echo "fourinrow-analyse: $src did not build"; exit 1; }
  analyse_objs+=("$obj")
done
ld.lld -r -o "$out/fourinrow-analyse.o" "${analyse_objs[@]}"
llvm-nm -u -C "$out/fourinrow-analyse.o" | sed 's/^ *U //' | sort -u > "$out/analyse-undefined.txt"
# Runtime names: std::, the ABI (__cxa_*, __gxx_personality, _Unwind_*, operator new/delete,
# vtables and typeinfo of the ABI's classes), and plain C names (no "::", no parentheses).
# A function template's demangled name starts with its return type ("void std::__1::__sort<...>").
grep -vE '^((non-)?virtual thunk to |vtable for |VTT for |typeinfo for |construction vtable for )?((void|bool|char|int|long|unsigned|signed|short|float|double) )*(std::|__cxa|__cxxabiv1::|__gxx_personality|_Unwind_|operator (new|delete))' \
  "$out/analyse-undefined.txt" | grep -E '::|\(' > "$out/analyse-foreign.txt" || true
runtime=$(wc -l < "$out/analyse-undefined.txt")
if [ -s "$out/analyse-foreign.txt" ]; then
  echo "fourinrow-analyse: needs more than the C and C++ runtimes:"; head "$out/analyse-foreign.txt"
  status=1
else
  cfuncs=$(grep -vE '::|\(|^(__cxa|__gxx|_Unwind)' "$out/analyse-undefined.txt" | paste -sd ' ' -)
  echo "fourinrow-analyse: linked into one arm64 object; needs only libc++, the C library and the compiler runtime ($runtime symbols; not C++: $cfuncs)" |
    tee -a "$out/summary.txt"
fi
file_kind=$(llvm-readelf -h "$out/fourinrow-analyse.o" 2>/dev/null | grep -m1 'Machine:' | sed 's/ *Machine: *//')
echo "objects: ELF for $file_kind, target $target; logs in $out/log" | tee -a "$out/summary.txt"
exit $status
