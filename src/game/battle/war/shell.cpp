// The shell's flight and the explosion it ends in.
#include "game/battle/war/shell.hpp"

#include <cmath>

#include "game/battle/game.hpp"
#include "game/battle/war/explosion.hpp"

namespace tw::game {

// Stores the flight and the blast's figures; each GameUpdate then ages the flight and either moves
// the shell or ends it with an explosion.
void Shell::Initialize(engine::Vec3 launch, engine::Vec3 target, engine::Vec3 velocity,
                       float radius, float shellDamage) {
  SetFlight(launch, target, velocity);
  blastRadius = radius;
  damage = shellDamage;
}

bool Shell::GameUpdate() {
  const engine::Vec3 p = Advance(true);
  // Tests x and y alone, before the move; the blast is centred on targetPoint, not on p.
  if (std::abs(p.x - targetPoint.x) <= kExplodeWindow &&
      std::abs(p.y - targetPoint.y) <= kExplodeWindow) {
    if (Game* battle = Game::Of(world())) {
      if (game::Explosion* explosion = battle->SpawnExplosion())
        explosion->Initialize(targetPoint, blastRadius, damage);
      battle->PlaySound("explosion");
    }
    Recycle();
    return false;
  }
  MoveTo(p);
  return true;
}

}  // namespace tw::game
