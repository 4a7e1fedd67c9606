// The shadow's straight slide under its shell.
#include "game/battle/war/shell_shadow.hpp"

#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "game/battle/war/flight.hpp"

namespace tw::game {

void ShellShadow::Initialize(engine::Vec3 launch, engine::Vec3 target, engine::Vec3 velocity) {
  launchPoint = launch;
  targetPoint = target;
  launchVelocity = velocity;
}

bool ShellShadow::GameUpdate() {
  age += world().time().deltaTime();
  engine::Vec3 p = flight::PositionAt(launchPoint, launchVelocity, age, false);
  if ((p - targetPoint).Length() <= kArrivalDistance) {
    Recycle();
    return false;
  }
  if (flight::IsFinite(p)) transform().SetPosition(p);
  return true;
}

}  // namespace tw::game
