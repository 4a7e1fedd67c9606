#!/usr/bin/env bash
# Installs what is missing, checks the format and the layers, builds, and runs every test twice: a
# normal build and an AddressSanitizer + UndefinedBehaviorSanitizer build (and once more built for
# arm64, under emulation: scripts/cross-arm64.sh); then fuzzes each fuzz target for 20 s (fuzz.sh).
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

# Compile jobs follow the cores and the memory free at the start of each build
# (scripts/build-jobs.sh); tests run one per core.
test_jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
# House rules checked before building: every C++ file formatted as .clang-format says, and no
# include across layers the wrong way (engine <- platform <- common <- game <- app).
echo "== format check"
./scripts/check-format.sh || status=1
echo "== layer check"
./scripts/check-layers.py || status=1

# Every build here is a unity build (TW_UNITY_BUILD): a whole build takes a fifth of the time.
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DTW_UNITY_BUILD=ON "$@" >/dev/null
  cmake --build "$dir" -j "$(./scripts/build-jobs.sh)"
  echo "== ctest: $dir"
  ctest --test-dir "$dir" -j "$test_jobs" --output-on-failure --timeout 300 || status=1
}

# The release program run.sh builds (-O3 warns differently), without its tests. It is built file
# by file, as a developer's build is, so that every source is seen to compile on its own and not
# only after the files before it in a unity batch.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=OFF \
  -DTW_UNITY_BUILD=OFF >/dev/null
cmake --build build/release -j "$(./scripts/build-jobs.sh)" --target tilewarden

run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build/asan -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON

# The phone's processor: the arm64 cross build, every suite under qemu-aarch64, and the arm64
# release program's battles against the x86-64 results in tests/app/golden/ (docs/android.md).
echo "== arm64 cross build and emulated tests"
./scripts/cross-arm64.sh || status=1

# Both suites replay the fuzz corpora; with clang the targets are fuzzed a little as well.
if command -v clang++ >/dev/null; then
  ./fuzz.sh 20 || status=1
fi
exit $status
