// The shell's flight and the explosion it ends in.
#include "game/battle/war/shell.hpp"

#include <cmath>

#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "game/battle/game.hpp"
#include "game/battle/war/explosion.hpp"
#include "game/battle/war/flight.hpp"

namespace tw::game {

void Shell::Initialize(engine::Vec3 launch, engine::Vec3 target, engine::Vec3 velocity,
                       float radius, float shellDamage) {
  launchPoint = launch;
  targetPoint = target;
  launchVelocity = velocity;
  blastRadius = radius;
  damage = shellDamage;
}

bool Shell::GameUpdate() {
  age += world().time().deltaTime();
  engine::Vec3 p = flight::PositionAt(launchPoint, launchVelocity, age, true);
  if (std::abs(p.x - targetPoint.x) <= kExplodeWindow &&
      std::abs(p.y - targetPoint.y) <= kExplodeWindow) {
    if (game::Explosion* explosion = Game::SpawnExplosion())
      explosion->Initialize(targetPoint, blastRadius, damage);
    Recycle();
    return false;
  }
  // A flight that is not finite never lands; it stays where it is rather than reach the
  // transform.
  if (flight::IsFinite(p)) transform().SetPosition(p);
  return true;
}

}  // namespace tw::game
