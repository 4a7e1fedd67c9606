// The fixed-rate heroes' shot clock.
#include "game/battle/heroes/fixed_rate_hero.hpp"

#include "engine/animation/animator.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "game/battle/heroes/hero_attack.hpp"
#include "game/battle/targeting/target_point.hpp"
#include "game/data/hero_definition.hpp"

namespace tw::game {
namespace {
// Just short of a shot: where a hero waits that had nothing to fire at.
constexpr float kReady = 0.999f;
}  // namespace

void FixedRateHero::Awake() { animator = GetComponent<engine::Animator>(); }

void FixedRateHero::Initialize(const std::shared_ptr<HeroDefinition>& heroDefinition) {
  Hero::Initialize(heroDefinition);
  definition = heroDefinition;
  // Without a definition the rate keeps its earlier value and RollDamage gives 0.
  if (!definition) return;
  float rate = definition->AttacksPerSecondWithHeroItem();
  // Negated so that NaN, which fails both comparisons, is caught together with negative and
  // excessive rates.
  if (!(rate >= 0 && rate <= kMaxShotsPerSecond)) {
    float held = rate > kMaxShotsPerSecond ? kMaxShotsPerSecond : 0;  // NaN too holds at 0
    engine::log::Error("Hero {} fires {} times a second; it fires {} instead", definition->def_id,
                       rate, held);
    rate = held;
  }
  shotsPerSecond = rate;
}

void FixedRateHero::GameUpdate() {
  // From 0 at 2 shots a second, a 1.2 s frame adds 2.4: two shots are fired and 0.4 carries over
  // to the next frame.
  launchProgress += shotsPerSecond * world().time().deltaTime();
  engine::Ref<TargetPoint> target;
  while (launchProgress >= 1) {
    TargetPoint* point = AcquireTarget(target) ? target.get() : nullptr;
    if (!point) {
      // This also discards the backlog, so shots that came due with nobody in range are not fired
      // later in a burst.
      launchProgress = kReady;
      return;
    }
    Fire(*point);
    launchProgress -= 1;
  }
}

void FixedRateHero::ShowAttack() {
  if (engine::Animator* driver = animator.get()) driver->SetTrigger(kAttackParameter);
}

// Rolls anew on each call, so two shots in one frame can differ.
float FixedRateHero::RollDamage() {
  return definition ? definition->CalculateCritDamage(world().random().Value()) : 0;
}

}  // namespace tw::game
