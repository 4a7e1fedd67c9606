// A flight's age, position and move.
#include "game/battle/war/flying_war_entity.hpp"

#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "game/battle/war/flight.hpp"

namespace tw::game {

void FlyingWarEntity::SetFlight(engine::Vec3 launch, engine::Vec3 target, engine::Vec3 velocity) {
  launchPoint = launch;
  targetPoint = target;
  launchVelocity = velocity;
}

engine::Vec3 FlyingWarEntity::Advance(bool falls) {
  age += world().time().deltaTime();
  // The place is worked out anew from the launch point and the total age, so uneven frames do not
  // bend the arc: after 2 seconds the fall is 0.5 × 9.81 × 4 = 19.62.
  return flight::PositionAt(launchPoint, launchVelocity, age, falls);
}

void FlyingWarEntity::MoveTo(engine::Vec3 p) {
  if (flight::IsFinite(p)) transform().SetPosition(p);
}

}  // namespace tw::game
