#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Idempotent: it asks dpkg
# first and touches apt only when something is missing.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config git
  # the fuzz targets (fuzz.sh): clang with its sanitizer and libFuzzer runtimes
  clang libclang-rt-14-dev
  # the format check (scripts/check-format.sh)
  clang-format
  # engine: window, renderer, images and SVG, text, sound
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  # data, numbers, hashing, text
  nlohmann-json3-dev libsimdjson-dev libgmp-dev libssl-dev libpcre2-dev libfmt-dev libspdlog-dev
  # platform services and settings
  libcurl4-openssl-dev libcli11-dev libtomlplusplus-dev
  # debug window
  libimgui-dev
  # tests and benchmarks, with their baselines
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libboost-graph-dev libbox2d-dev
  # window-mode tests
  xvfb xauth
  # the content checker (scripts/check_content.py) and its test
  python3
  # the arm64 cross build and its tests under emulation (scripts/cross-arm64.sh, which unpacks
  # the arm64 libraries into a root of its own)
  g++-aarch64-linux-gnu qemu-user
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
