// The stand-alone test hero's set-up and frame.
#include "game/battle/heroes/dummy_hero_controller.hpp"

#include <memory>

#include "game/battle/heroes/hero.hpp"
#include "game/data/hero_definition.hpp"

namespace tw::game {

// Takes the board's place for one hero: Start copies the two settings into a definition once, and
// Update forwards each frame, so changing the settings after Start does not reach the hero.
void DummyHeroController::Awake() {
  if (!hero) hero = GetComponent<Hero>();
}

void DummyHeroController::Start() {
  auto definition = std::make_shared<DummyHeroDefinition>();
  definition->attack_range = attack_range;
  definition->attacks_per_second = attacks_per_second;
  if (Hero* driven = hero.get()) driven->Initialize(definition);
}

void DummyHeroController::Update() {
  if (Hero* driven = hero.get()) driven->GameUpdate();
}

}  // namespace tw::game
