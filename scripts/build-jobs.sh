#!/usr/bin/env bash
# Prints how many compile jobs to run in parallel: one per core, but no more than the available
# memory holds at about 2 GB per job (the heaviest compile, a batch of the sanitizer build's
# unity build, stays below that), and at least one.
set -euo pipefail

per_job_kb=$((2048 * 1024))
cores=$(nproc)
available_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
jobs=$cores
if [[ -n "$available_kb" ]]; then
  by_memory=$((available_kb / per_job_kb))
  ((by_memory < jobs)) && jobs=$by_memory
fi
((jobs < 1)) && jobs=1
echo "$jobs"
