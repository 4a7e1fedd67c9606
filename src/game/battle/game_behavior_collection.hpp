// A list of battle entities updated once per frame; finished entities are dropped by swapping
// the last one into their place.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ref.hpp"
#include "game/battle/game_behavior.hpp"

namespace tw::game {

// Holds references only: the engine owns the entities. An entity destroyed by anything else
// than its own recycling reads as gone and is dropped on the next pass.
class GameBehaviorCollection {
 public:
  void Add(GameBehavior& behavior) { behaviors.emplace_back(&behavior); }
  bool IsEmpty() const { return behaviors.empty(); }
  size_t Count() const { return behaviors.size(); }

  // Every entity once, by index from 0; an entity that finishes is replaced by the last one,
  // which is then updated in the same pass. List order is not kept.
  void GameUpdate();
  // Recycles every entity in list order, then empties the list.
  void Clear();

  std::vector<engine::Ref<GameBehavior>> behaviors;
};

}  // namespace tw::game
