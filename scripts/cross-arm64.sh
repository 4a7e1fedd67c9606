#!/usr/bin/env bash
# Builds the game for 64-bit ARM (a phone's processor) and tests it under qemu-aarch64:
#   1. installs Debian's aarch64 cross compiler and qemu-user on this machine;
#   2. unpacks the arm64 packages of every library the game, its tests and the benchmarks that run
#      with the tests link into an arm64 root of its own (build/arm64-sysroot), so that nothing of
#      this machine's own (amd64) packages is installed, removed or changed in version;
#   3. builds the release program as build/arm64/tilewarden and the test suites in build/arm64-test
#      (cmake/toolchains/aarch64-linux-gnu.cmake), unity builds as ./test.sh's;
#   4. runs every test suite under emulation through ctest (about 4.5 minutes on two cores), and
#      compares the release program's simulated battles with the x86-64 ones committed in
#      tests/app/golden/ (scripts/compare-battles.sh).
# Usage: scripts/cross-arm64.sh [--no-tests]. TW_BUILD_JOBS sets the compile jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

run_tests=1
for argument in "$@"; do
  case $argument in
    --no-tests) run_tests=0 ;;
    *) echo "cross-arm64.sh: unknown argument '$argument' (use --no-tests)" >&2; exit 2 ;;
  esac
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# 1. The host's tools: new packages only, nothing of the host's changes.
host_packages=(g++-aarch64-linux-gnu qemu-user)
missing=()
for p in "${host_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# 2. The arm64 root. Installing the :arm64 packages beside the host's (multiarch) would tie their
# versions to the host's: apt then upgrades the host's libc, OpenSSL and others to the archive's
# newest, and swaps the host's JACK development package for JACK 2's. Unpacked into a root of its
# own, the arm64 libraries are the archive's current set, resolved by apt with an empty package
# state of their own. SDL_mixer's development package resolves only with JACK 2's named with it.
arm64_packages=(
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libjack-jackd2-dev
  nlohmann-json3-dev libgmp-dev libssl-dev libpcre2-dev libfmt-dev libspdlog-dev
  libcurl4-openssl-dev libcli11-dev libtomlplusplus-dev libimgui-dev libsimdjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libboost-graph-dev libbox2d-dev
)
sysroot=$PWD/build/arm64-sysroot
apt_state=$PWD/build/arm64-apt
wanted="${arm64_packages[*]}"
if [ "$(cat "$sysroot/.packages" 2>/dev/null)" != "$wanted" ]; then
  echo "== arm64 root: ${arm64_packages[*]}"
  rm -rf "$sysroot" "$apt_state"
  mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial"
  : >"$apt_state/status"
  apt_options=(-q -o Debug::NoLocking=1 -o APT::Architecture=arm64 -o "APT::Architectures::=arm64"
    -o Dir::State::Lists="$apt_state/lists" -o Dir::State::status="$apt_state/status"
    -o Dir::Cache="$apt_state/cache" -o APT::Install-Recommends=0)
  apt-get "${apt_options[@]}" update >"$apt_state/update.log"
  apt-get "${apt_options[@]}" install -y --download-only "${arm64_packages[@]}" >"$apt_state/download.log"
  # Debian's root keeps /lib, /bin and /sbin in /usr; the packages' files land through the links.
  mkdir -p "$sysroot/usr/lib" "$sysroot/usr/bin" "$sysroot/usr/sbin"
  ln -s usr/lib "$sysroot/lib"
  ln -s usr/bin "$sysroot/bin"
  ln -s usr/sbin "$sysroot/sbin"
  for deb in "$apt_state"/cache/archives/*.deb; do
    dpkg-deb --fsys-tarfile "$deb" | tar -x --keep-directory-symlink -C "$sysroot"
  done
  # Links to absolute paths (libz.so -> /lib/...) point into the root.
  find "$sysroot" -lname '/*' -print0 | while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
  done
  echo "$(ls "$apt_state"/cache/archives/*.deb | wc -l) packages unpacked into $sysroot"
  rm -rf "$apt_state/cache/archives"
  echo "$wanted" >"$sysroot/.packages"
fi

# 3. The builds.
jobs=${TW_BUILD_JOBS:-$(./scripts/build-jobs.sh)}
toolchain=$PWD/cmake/toolchains/aarch64-linux-gnu.cmake
cmake -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=OFF -DTW_BUILD_FUZZ=OFF -DTW_UNITY_BUILD=ON >/dev/null
cmake --build build/arm64 -j "$jobs" --target tilewarden
cmake -S . -B build/arm64-test -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_UNITY_BUILD=ON >/dev/null
cmake --build build/arm64-test -j "$jobs"

[ $run_tests -eq 1 ] || exit 0

# 4. The tests under emulation.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy QEMU_LD_PREFIX=$sysroot
status=0
echo "== ctest under qemu-aarch64: build/arm64-test"
ctest --test-dir build/arm64-test -j "${TW_TEST_JOBS:-$(nproc)}" --output-on-failure --timeout 600 || status=1

echo "== the release program under qemu-aarch64: the same battles as on x86-64"
./scripts/compare-battles.sh qemu-aarch64 -L "$sysroot" build/arm64/tilewarden || status=1
exit $status
