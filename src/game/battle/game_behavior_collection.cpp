// The per-frame pass over a collection and its clearing.
#include "game/battle/game_behavior_collection.hpp"

#include <utility>

namespace tw::game {

void GameBehaviorCollection::GameUpdate() {
  for (size_t i = 0; i < behaviors.size();) {
    GameBehavior* behavior = behaviors[i].get();
    if (behavior != nullptr && behavior->GameUpdate()) {
      ++i;
      continue;
    }
    behaviors[i] = std::move(behaviors.back());
    behaviors.pop_back();
  }
}

void GameBehaviorCollection::Clear() {
  // Recycling destroys objects and may, in principle, add to this list; walk a list of our own.
  std::vector<engine::Ref<GameBehavior>> recycling;
  recycling.swap(behaviors);
  for (const auto& behavior : recycling)
    if (GameBehavior* alive = behavior.get()) alive->Recycle();
  if (behaviors.empty()) {  // keep the storage for the next stage
    recycling.clear();
    behaviors.swap(recycling);
  }
}

}  // namespace tw::game
