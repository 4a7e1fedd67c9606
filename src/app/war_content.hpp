// The battle's fighting content: a hero template for every hero type, each of one of the four
// kinds with its animator, and the shell, shadow and explosion templates of the war factory.
#pragma once

#include <memory>
#include <vector>

#include "engine/world.hpp"
#include "game/battle/board/game_tile_content_factory.hpp"
#include "game/battle/war/war_factory.hpp"

namespace tw::app {

// Registers the hero templates and returns the content factory's table of them.
std::vector<game::HeroTemplateMapping> RegisterHeroTemplates(engine::World& world);

// Registers the shell, shell shadow and explosion templates and makes the factory of them.
std::shared_ptr<game::WarFactory> MakeWarFactory(engine::World& world);

}  // namespace tw::app
