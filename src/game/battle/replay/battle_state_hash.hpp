// A short fingerprint of everything a replay must reproduce: the model's progress, every battle
// entity's position (and an enemy's health), the stage's counters and the random generator.
#pragma once

#include <string>

namespace tw::engine {
class Random;
}

namespace tw::game {

class Game;
class GameModel;

// 16 lower-case hex digits (FNV-1a, 64 bits). Null parts are hashed as absent, so a hash can be
// taken before the battle or the model exists.
std::string BattleStateHash(Game* battle, const GameModel* model, const engine::Random& random);

}  // namespace tw::game
