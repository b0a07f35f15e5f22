#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
# Extra arguments go to the game (for example --seed 7 or --size 720x1280).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DFIAR_BUILD_TESTS=OFF -DFIAR_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target fourinrow
exec "$root/build/fourinrow" "$@"
