// The battle's enemies and drop items: a template per enemy kind with its art, clips, target
// point and hit point bar, the enemy factory that maps kinds to them, and the gold and gem items.
#pragma once

#include <memory>
#include <string>

#include "engine/world.hpp"
#include "game/battle/effects/game_effect_entity_factory.hpp"
#include "game/battle/enemies/enemy_factory.hpp"
#include "game/battle/enemies/enemy_type.hpp"

namespace tw::app {

// The template's name of an enemy kind ("Enemy" + its number).
std::string EnemyTemplateName(game::EnemyType type);
// The art file of an enemy kind under the content folder.
std::string EnemyArt(game::EnemyType type);

// Registers one template per enemy kind and returns the factory mapping every kind to its own.
std::shared_ptr<game::EnemyFactory> MakeEnemyFactory(engine::World& world);
// Registers the gold and gem item templates and returns the factory that makes them.
std::shared_ptr<game::GameEffectEntityFactory> MakeEffectFactory(engine::World& world);

}  // namespace tw::app
