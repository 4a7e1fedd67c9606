// The continuous heroes' engagement: tracking, the damage rate rolled per engagement, the
// animator's attack flag.
#include "game/battle/heroes/continuous_hero.hpp"

#include "engine/animation/animator.hpp"
#include "engine/world.hpp"
#include "game/battle/heroes/hero_attack.hpp"
#include "game/battle/targeting/target_point.hpp"
#include "game/data/hero_definition.hpp"

namespace tw::game {

// Keeps or picks one target per frame and hands it to the derived hero's Shoot. The first frame
// without a target ends the engagement: it arms a new damage roll, clears the animator's flag and
// calls Disengage.
void ContinuousHero::Awake() { animator = GetComponent<engine::Animator>(); }

void ContinuousHero::Initialize(const std::shared_ptr<HeroDefinition>& heroDefinition) {
  Hero::Initialize(heroDefinition);
  definition = heroDefinition;
  recalculateDamage = true;
  damagePerSecond = 0;
}

void ContinuousHero::GameUpdate() {
  engine::Animator* driver = animator.get();
  // TrackTarget may fail and still leave a dying enemy in target; AcquireTarget then overwrites or
  // clears it.
  if (TrackTarget(target) || AcquireTarget(target)) {
    if (recalculateDamage) {
      // At 2 attacks a second and a rolled hit of 15 the rate is 30, so a 0.02 s frame deals 0.6.
      damagePerSecond = definition ? definition->AttacksPerSecondWithHeroItem() *
                                         definition->CalculateCritDamage(world().random().Value())
                                   : 0;
      recalculateDamage = false;
      if (driver) driver->SetBool(kAttackParameter, true);
    }
    if (TargetPoint* point = target.get()) Shoot(*point, world().time().deltaTime());
    return;
  }
  recalculateDamage = true;
  if (driver) driver->SetBool(kAttackParameter, false);
  Disengage();
}

}  // namespace tw::game
