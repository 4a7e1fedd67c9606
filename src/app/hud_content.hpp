// The battle screen's interface canvas: the HUD strip above the board and the band below it that
// holds the cards row, both sized to the room the camera leaves around the board.
#pragma once

namespace tw::engine {
class Object;
}
namespace tw::game {
class Game;
}

namespace tw::app {

// The two bands of the battle screen's canvas.
struct BattleScreenBands {
  engine::Object* hudStrip = nullptr;
  engine::Object* cardsRow = nullptr;
};

// Builds the canvas under `parent` with the HUD in its top band, and points the battle's drop
// items at the HUD's gold and gem icons.
BattleScreenBands BuildHud(engine::Object& parent, game::Game& battle);

}  // namespace tw::app
