// What every hero takes from its definition.
#include "game/battle/heroes/hero.hpp"

#include "engine/physics2d/physics2d.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "game/battle/enemies/enemy.hpp"
#include "game/battle/targeting/target_point.hpp"
#include "game/data/hero_definition.hpp"

namespace tw::game {

// Gives the hero kinds their range and their two target tests: AcquireTarget searches a square for
// a new target, while TrackTarget checks a held one against a circle.
void Hero::Initialize(const std::shared_ptr<HeroDefinition>& heroDefinition) {
  if (heroDefinition) targetingRange = static_cast<float>(heroDefinition->attack_range);
}

bool Hero::AcquireTarget(engine::Ref<TargetPoint>& target) {
  if (TargetPoint::FillBuffer(engine::Physics2D::Of(world()), transform().position(),
                              targetingRange)) {
    // Draws from what FillBuffer just collected, so no other fill may come between the two calls.
    target = TargetPoint::RandomBuffered(world().random());
    return true;
  }
  target = nullptr;
  return false;
}

bool Hero::TrackTarget(engine::Ref<TargetPoint>& target) {
  TargetPoint* point = target.get();
  if (!point || point->isDestroyed()) return false;
  Enemy* enemy = point->Enemy();
  if (!enemy || enemy->isDestroyed() || !enemy->IsValidTarget()) return false;
  engine::Vec2 offset = point->Position().xy() - transform().position().xy();
  // At range 2 and Scale 1 the reach is 2.125, while the square's corner is about 2.83 away: a
  // target acquired there fails this test on the next frame.
  float reach = targetingRange + 0.125f * enemy->Scale;
  if (offset.SqrLength() > reach * reach) {
    target = nullptr;
    return false;
  }
  return true;
}

}  // namespace tw::game
