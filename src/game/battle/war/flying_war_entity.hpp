// The base of the entities that fly from a launch point toward a target point: shells and their
// shadows.
#pragma once

#include "engine/math.hpp"
#include "game/battle/war/war_entity.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class FlyingWarEntity : public WarEntity {
  TW_REGISTER_CLASS(FlyingWarEntity, WarEntity)

 public:
  engine::Vec3 launchPoint;
  engine::Vec3 targetPoint;
  engine::Vec3 launchVelocity;
  float age = 0;  // seconds of flight; never reset

 protected:
  void SetFlight(engine::Vec3 launch, engine::Vec3 target, engine::Vec3 velocity);
  // Ages the flight by the frame time and returns where it is now, on the arc or on the ground
  // line.
  engine::Vec3 Advance(bool falls);
  // Moves the entity to `p`; a flight that is not finite never lands, and stays where it is
  // rather than reach the transform.
  void MoveTo(engine::Vec3 p);
};

}  // namespace tw::game
