// Taps on the board: a tap released on a hero slot opens the hero controls beside that slot for
// its hero and shows the hero's reach, a tap released anywhere else on the board's screen closes
// them.
#pragma once

#include <memory>

#include "engine/event.hpp"
#include "engine/input/touch_interaction.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "game/battle/tilemap/abstract_tilemap.hpp"
#include "game/type_module.hpp"
#include "game/ui/hero_controls/hero_range_indicator.hpp"

namespace tw::game {

class HeroDefinition;

// A tilemap layer only for its screen-to-cell conversion; it draws nothing.
class GameTileSelector : public AbstractTilemap {
  TW_REGISTER_CLASS(GameTileSelector, AbstractTilemap)

 public:
  // The touch events of the board, on the same object.
  engine::Ref<engine::TouchInteraction> interactionService;
  // Where the tapped hero's reach is drawn; may be left empty.
  engine::Ref<HeroRangeIndicator> rangeIndicator;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTouch(engine::TouchInteraction::TouchPhase phase, engine::Vec2 position);
  // The hero of the hero slot under a screen position; null off the board, on any other tile,
  // and (a data error, logged) for a slot whose hero does not exist.
  std::shared_ptr<HeroDefinition> HeroOfSlotAt(engine::Vec2 position) const;

  engine::HandlerId touchHandler_ = 0;
};

}  // namespace tw::game
