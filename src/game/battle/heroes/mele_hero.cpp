// The melee hero's strike.
#include "game/battle/heroes/mele_hero.hpp"

#include "game/battle/enemies/enemy.hpp"
#include "game/battle/targeting/target_point.hpp"

namespace tw::game {

// At a rate of 20 a 0.05 s frame passes 1 to ApplyDamage, keeping the total independent of frame
// rate.
void MeleHero::Shoot(TargetPoint& point, float frameTime) {
  if (Enemy* enemy = point.Enemy()) enemy->ApplyDamage(damagePerSecond * frameTime);
}

}  // namespace tw::game
