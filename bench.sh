#!/usr/bin/env bash
# Builds the release benchmarks, runs the named ones (all by default), prints a table and writes
# bench/results.json: one row {name, value, baseline, ratio, goal} per measured ratio.
#   ./bench.sh                 every benchmark program
#   ./bench.sh engine          one program (bench/engine_bench.cpp)
#   ./bench.sh engine_frame    the rows of one program whose names start with engine_frame
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
jobs=$(./scripts/build-jobs.sh 2>/dev/null || nproc)
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF -DTW_BUILD_FUZZ=OFF >/dev/null
cmake --build build/bench -j "$jobs"

names=("$@")
given=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for program in build/bench/bench/*_bench; do names+=("$(basename "$program" _bench)"); done
fi

fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
echo '[]' >"$fresh"
declare -A ran=()
# Rows whose names do not start with their program's: start_popup is measured by the launch
# benchmark with first_frame, against the same bare program.
declare -A row_programs=([start_popup]=first_frame)
# The program of a name is the longest of its leading words that names one (engine_frame:
# engine_bench; extension_lookup: extension_lookup_bench), or the one the table above gives.
program_of() {
  local words=$1
  if [ -n "${row_programs[$words]:-}" ]; then
    echo "build/bench/bench/${row_programs[$words]}_bench"
    return
  fi
  while [ -n "$words" ]; do
    if [ -x "build/bench/bench/${words}_bench" ]; then
      echo "build/bench/bench/${words}_bench"
      return
    fi
    [ "$words" = "${words%_*}" ] && break
    words=${words%_*}
  done
  echo "build/bench/bench/${1}_bench"
}

for name in "${names[@]}"; do
  program=$(program_of "$name")
  if [ ! -x "$program" ]; then
    echo "bench.sh: no benchmark program for '$name' ($program)" >&2
    exit 2
  fi
  if [ -z "${ran[$program]:-}" ]; then
    echo "== $program"
    TW_BENCH_RESULTS="$fresh" "$program"
    ran[$program]=1
  fi
done

python3 - "$fresh" bench/results.json "${given[@]}" <<'PY'
import json, sys
fresh_path, results_path, *names = sys.argv[1:]
fresh = json.load(open(fresh_path))
# A name selects the rows that start with it (a program's name selects all of its rows, whose
# names start with it); with no names given, every row measured is kept (start_popup comes from
# the first_frame program).
chosen = [r for r in fresh
          if not names or any(r["name"] == n or r["name"].startswith(n + "_") for n in names)]
try:
    kept = json.load(open(results_path))
except (OSError, ValueError):
    kept = []
names_now = {r["name"] for r in chosen}
rows = [r for r in kept if r.get("name") not in names_now] + chosen
rows.sort(key=lambda r: r["name"])
with open(results_path, "w") as out:
    json.dump(rows, out, indent=2)
    out.write("\n")
print(f"\n{'benchmark':<28} {'value':>14} {'baseline':>14} {'ratio':>8} {'goal':>6}")
for r in chosen:
    verdict = "report only" if r.get("report_only") else "met" if r["ratio"] <= r["goal"] else "MISSED"
    print(f"{r['name']:<28} {r['value']:>14.4g} {r['baseline']:>14.4g} {r['ratio']:>8.3f} {r['goal']:>6.2f}  {verdict}")
PY
