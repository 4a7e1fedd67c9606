// The balance curves `tilewarden validate --json` prints for content tools, computed by the
// game's own rules: the damage factor and the gold of each hero level, every hero's damage, and
// every enemy's hit points and gold drop at each stage index.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace tw::game {
class DefinitionData;
}

namespace tw::app {

struct CurveRange {
  int32_t levels = 5000;       // hero levels 1..levels (factor and step cost)
  int32_t heroLevels = 100;    // hero damage for levels 1..heroLevels
  int32_t stages = 0;          // stage indexes 1..stages; 0: the stage count and 30 more
  int32_t sumOfMaxStages = 0;  // stage indexes reached in earlier runs, for the gold
};

// {"levels": {"damage_factor": [...], "step_cost": [...]}, "hero_damage": {"ID": [...]},
//  "enemies": {"ID": {"hp": [...], "gold": [...]}}}; lists start at level or index 1. A missing
// level function leaves its lists out.
nlohmann::ordered_json BalanceCurves(const game::DefinitionData& data, CurveRange range);

}  // namespace tw::app
