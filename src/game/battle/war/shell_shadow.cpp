// The shadow's straight slide under its shell.
#include "game/battle/war/shell_shadow.hpp"

namespace tw::game {

void ShellShadow::Initialize(engine::Vec3 launch, engine::Vec3 target, engine::Vec3 velocity) {
  SetFlight(launch, target, velocity);
}

bool ShellShadow::GameUpdate() {
  const engine::Vec3 p = Advance(false);
  if ((p - targetPoint).Length() <= kArrivalDistance) {
    Recycle();
    return false;
  }
  MoveTo(p);
  return true;
}

}  // namespace tw::game
