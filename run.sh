#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(./scripts/build-jobs.sh)" --target tilewarden
exec ./build/release/tilewarden "$@"
