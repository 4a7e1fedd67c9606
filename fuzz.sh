#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer
# in build/fuzz, then fuzzes every target for SECONDS (default 60), several at once. New inputs
# grow a working corpus in build/fuzz/corpus/NAME/ (the seeds in fuzz/corpus/NAME/ stay as
# they are); crashes and sanitizer reports go to build/fuzz/findings/NAME/, each run's output to
# build/fuzz/logs/NAME.log. Exits non-zero when any target has a finding.
#   FUZZ_JOBS   targets fuzzed at once (default: the cores)
#   FUZZ_TARGETS  names of the targets to fuzz (default: every fuzz/*_fuzz.cpp)
#   BUILD_JOBS  compile jobs (default: scripts/build-jobs.sh)
set -euo pipefail
cd "$(dirname "$0")"

seconds=${1:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
dir=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON \
  -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=OFF -DTW_UNITY_BUILD=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -Wno-unknown-warning-option" >/dev/null

if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  targets=()
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
cmake --build "$dir" -j "${BUILD_JOBS:-$(./scripts/build-jobs.sh)}" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Fuzzes one target; libFuzzer's status (0 when nothing was found) goes to logs/NAME.status.
fuzz_one() {
  local target=$1 name=${1%_fuzz}
  mkdir -p "$dir/corpus/$name" "$dir/findings/$name" "$dir/logs"
  rm -f "$dir/logs/$name.status"
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  local code=0
  "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/findings/$name/" \
    "$dir/corpus/$name" "${seeds[@]}" >"$dir/logs/$name.log" 2>&1 || code=$?
  echo "$code" >"$dir/logs/$name.status"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$target" &
done
wait

echo "== fuzz: ${seconds} s per target"
status=0
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  result=ok
  if [ "$(cat "$dir/logs/$name.status" 2>/dev/null)" != 0 ]; then
    result="FINDING (see $dir/findings/$name/ and $dir/logs/$name.log)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/logs/$name.log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/logs/$name.log" | tail -1)
  printf '%-20s %10s runs %8s/s  %s\n' "$name" "${runs:-?}" "${rate:-?}" "$result"
done
exit $status
