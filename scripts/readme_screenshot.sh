#!/usr/bin/env bash
# Makes the README's picture of the battle, docs/battle.png: the game headless in a fresh data
# folder, the first stage begun by its Start button and shot twelve seconds in, when the first
# enemies are on the road and the heroes fire. Run it after a change of the battle screen:
#   scripts/readme_screenshot.sh [PROGRAM]     (default build/release/tilewarden)
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/release/tilewarden}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cat >"$data/play.json" <<JSON
[{"t": 2.5, "button": "Start"}, {"t": 14, "screenshot": "$PWD/docs/battle.png"}]
JSON
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" --headless --seed 1 \
  --data-dir "$data" --log-level warning --script "$data/play.json"
echo "docs/battle.png written"
