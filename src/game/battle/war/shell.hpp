// A mortar shell: flies a ballistic arc from its launch point and explodes on its target point.
#pragma once

#include "engine/math.hpp"
#include "game/battle/war/flying_war_entity.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class Shell : public FlyingWarEntity {
  TW_REGISTER_CLASS(Shell, FlyingWarEntity)

 public:
  // How close, on each axis, the shell must come to its target point in a frame to explode.
  static constexpr float kExplodeWindow = 0.25f;

  float blastRadius = 0;
  float damage = 0;

  void Initialize(engine::Vec3 launchPoint, engine::Vec3 targetPoint, engine::Vec3 launchVelocity,
                  float blastRadius, float damage);

  // Moves the shell along its arc; in the first frame that finds it within the window round the
  // target point it sets off an explosion there and recycles itself. The window is checked only
  // on each frame's position, so a shell that passes it between two frames flies on.
  bool GameUpdate() override;
};

}  // namespace tw::game
