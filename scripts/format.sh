#!/usr/bin/env bash
# Formats the project's C++ files with .clang-format (clang-format from Debian's clang-format
# package), or with --check lists the files it would change and fails when there are any.
#   scripts/format.sh            format every tracked .h / .cpp file in place
#   scripts/format.sh --check    change nothing; status 1 when a file is not formatted
#   scripts/format.sh FILE...    only these files
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
check=0
if [[ "${1:-}" == "--check" ]]; then
  check=1
  shift
fi
format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$format" >/dev/null; then
  echo "format.sh: $format not found; install it with: apt-get install clang-format" >&2
  exit 2
fi
if (($# > 0)); then
  files=("$@")
else
  # tests/layers/upward is read by line number (the include check's own test): left as it is.
  mapfile -t files < <(git ls-files '*.h' '*.cpp' | grep -v '^tests/layers/upward/')
fi
if ((check)); then
  unformatted=0
  for file in "${files[@]}"; do
    if ! "$format" --style=file "$file" | cmp -s - "$file"; then
      echo "$file"
      unformatted=1
    fi
  done
  exit "$unformatted"
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "${FIAR_JOBS:-4}" "$format" --style=file -i
