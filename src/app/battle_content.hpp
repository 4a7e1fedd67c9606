// The battle's content: the board with its layers, the camera over it, the tile contents and
// heroes the board is built from, and the battle controller with its settings.
#pragma once

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::game {
class Game;
}

namespace tw::app {

// Where the board lies and what the camera keeps in view, in world units: the board centred
// on the origin, a little margin at the sides, room above for the HUD and below for the cards.
struct BattleLayout {
  static constexpr engine::Vec3 kBoardOrigin{-4, -6, 0};  // corner of cell (0, 0)
  static constexpr float kBoardWidth = 8;
  static constexpr float kBoardHeight = 12;
  static constexpr float kViewWidth = 8.6f;
  static constexpr float kHudRoom = 2.2f;  // two rows of counters and buttons
  static constexpr float kCardsRoom = 2.4f;
  static constexpr float kViewTop = kBoardOrigin.y + kBoardHeight + kHudRoom;
  static constexpr float kViewBottom = kBoardOrigin.y - kCardsRoom;
};

// The board's child that holds the highlight layer under a dragged card.
inline constexpr const char* kSelectionLayerName = "Selection";

struct BattleOptions {
  float playSpeed = 1;     // the battle's time scale, 1 to 10
  bool showPaths = false;  // draw the board's path arrows
  // Play at the speed the player chose last (kept in the preferences) instead of playSpeed.
  bool speedFromPreferences = false;
};

// Registers the tile content and hero templates, builds the camera and the board in the world,
// and adds the battle controller under `parent` wired to them.
game::Game& AssembleBattle(engine::World& world, engine::Object& parent,
                           const BattleOptions& options);

}  // namespace tw::app
