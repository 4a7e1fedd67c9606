// A gold or gem item flying in a straight line from where it was earned to its HUD counter.
#pragma once

#include "engine/math.hpp"
#include "game/battle/effects/game_effect_entity.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class DropItem : public GameEffectEntity {
  TW_REGISTER_CLASS(DropItem, GameEffectEntity)

 public:
  static constexpr float kArrivalDistance = 0.125f;

  float duration = 0.5f;  // seconds of the flight, 0 to 1
  float age = 0;
  engine::Vec3 positionFrom;
  engine::Vec3 positionTo;

  void Initialize(engine::Vec3 from, engine::Vec3 to);
  // Moves on by its age (unclamped); reclaims itself once within kArrivalDistance of its end.
  bool GameUpdate() override;
};

}  // namespace tw::game
