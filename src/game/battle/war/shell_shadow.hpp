// The shadow under a shell: slides along the ground line to the shell's target point.
#pragma once

#include "engine/math.hpp"
#include "game/battle/war/flying_war_entity.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class ShellShadow : public FlyingWarEntity {
  TW_REGISTER_CLASS(ShellShadow, FlyingWarEntity)

 public:
  // How near the target point the shadow ends.
  static constexpr float kArrivalDistance = 0.125f;

  void Initialize(engine::Vec3 launchPoint, engine::Vec3 targetPoint, engine::Vec3 launchVelocity);

  // Moves the shadow in a straight line; recycles it once it is within kArrivalDistance of the
  // target point.
  bool GameUpdate() override;
};

}  // namespace tw::game
