#!/usr/bin/env bash
# Plays the battles whose x86-64 results are committed in tests/app/golden/ and compares them byte
# for byte, so that every processor is held to the same battle: ten greedy stages for seeds 1 to
# 5 (simulate_greedy_stages10_seedS.jsonl), and a recorded session of 90 seconds (the start
# button, a hero's controls and two level purchases, a card dragged onto the board, through four
# stages) whose state hashes the replay checks every second (replay_session_seed1.json).
# Usage: scripts/compare-battles.sh PROGRAM [ARGUMENTS...]; PROGRAM may be an emulator followed by
# its arguments and the program (qemu-aarch64 -L ROOT build/arm64/tilewarden).
# To refresh the goldens after a meant change of the battle, on x86-64:
#   build/dev/tilewarden simulate --stages 10 --policy greedy --seed S --data-dir "$(mktemp -d)"
#   build/dev/tilewarden --headless --seed 1 --frames 5400 --data-dir "$(mktemp -d)" \
#     --script tests/app/golden/replay_session_input.json \
#     --record tests/app/golden/replay_session_seed1.json
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: compare-battles.sh PROGRAM [ARGUMENTS...]" >&2
  exit 2
fi
golden=$(cd "$(dirname "$0")/../tests/app/golden" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

status=0
for seed in 1 2 3 4 5; do
  expected=$golden/simulate_greedy_stages10_seed$seed.jsonl
  mkdir "$scratch/seed$seed"
  if ! "$@" simulate --stages 10 --policy greedy --seed "$seed" --data-dir "$scratch/seed$seed" \
      --log-level error >"$scratch/seed$seed.jsonl"; then
    echo "seed $seed: the simulation failed" >&2
    status=1
  elif cmp -s "$scratch/seed$seed.jsonl" "$expected"; then
    echo "seed $seed: the same bytes as $expected"
  else
    echo "seed $seed: differs from $expected:" >&2
    diff "$expected" "$scratch/seed$seed.jsonl" | head -20 >&2 || true
    status=1
  fi
done

mkdir "$scratch/replay"
replay=$golden/replay_session_seed1.json
if "$@" --headless --seed 1 --data-dir "$scratch/replay" --log-level error --script "$replay"; then
  echo "replay: every state hash of $replay matched"
else
  echo "replay: the state hashes differ from $replay" >&2
  status=1
fi
exit $status
