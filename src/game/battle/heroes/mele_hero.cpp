// The melee hero's strike.
#include "game/battle/heroes/mele_hero.hpp"

#include "game/battle/enemies/enemy.hpp"
#include "game/battle/game.hpp"
#include "game/battle/targeting/target_point.hpp"

namespace tw::game {

void MeleHero::Shoot(TargetPoint& point, float frameTime) {
  Enemy* enemy = point.Enemy();
  if (!enemy) return;
  Game* battle = Game::Of(world());
  // Comparing with the enemy struck last keeps the sound from restarting every frame; Disengage
  // resets struck_, so the same enemy taken up again after a frame without target is heard again.
  if (enemy != struck_ && battle) battle->PlaySound("enemy_hit");
  struck_ = enemy;
  enemy->ApplyDamage(damagePerSecond * frameTime);
}

}  // namespace tw::game
