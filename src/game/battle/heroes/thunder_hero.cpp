// The thunder hero's blast.
#include "game/battle/heroes/thunder_hero.hpp"

#include "engine/transform.hpp"
#include "game/battle/game.hpp"
#include "game/battle/war/explosion.hpp"

namespace tw::game {

void ThunderHero::Fire(TargetPoint& /*target*/) {
  const float damage = RollDamage();
  const engine::Vec3 centre = body ? body->position() : transform().position();
  if (Game* battle = Game::Of(world())) {
    if (Explosion* explosion = battle->SpawnExplosion())
      explosion->Initialize(centre, targetingRange, damage);
    battle->PlaySound("thunder");
  }
  ShowAttack();
}

}  // namespace tw::game
