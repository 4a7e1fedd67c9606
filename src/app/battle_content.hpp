// The battle's content: the board with its layers, the camera over it, the tile contents and
// heroes the board is built from, and the battle controller with its settings.
#pragma once

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::game {
class Game;
}

namespace tw::app {

struct BattleOptions {
  float playSpeed = 1;    // the battle's time scale, 1 to 10
  bool showPaths = false;  // draw the board's path arrows
};

// Registers the tile content and hero templates, builds the camera and the board in the world,
// and adds the battle controller under `parent` wired to them.
game::Game& AssembleBattle(engine::World& world, engine::Object& parent,
                           const BattleOptions& options);

}  // namespace tw::app
