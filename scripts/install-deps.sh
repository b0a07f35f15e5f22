#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need.
# Idempotent and quiet when everything is there. Runs apt-get as root or through sudo.
# xdg-utils gives the game its link opener (xdg-open) for store pages and mail links.
# clang-14 and libclang-rt-14-dev build the fuzz targets (libFuzzer and its sanitizers).
# clang, lld, llvm, libc++ and the arm64 C headers: the Android compile check (docs/ANDROID.md).
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core fonts-quicksand
  libjpeg62-turbo-dev zlib1g-dev
  nlohmann-json3-dev libcurl4-openssl-dev ca-certificates libsqlite3-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libgtest-dev libbenchmark-dev libcpp-httplib-dev libx11-dev
  xvfb xauth
  xdg-utils libglib2.0-bin
  clang-14 libclang-rt-14-dev
  clang lld llvm libc++-14-dev libc++abi-14-dev libc6-dev-arm64-cross
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
