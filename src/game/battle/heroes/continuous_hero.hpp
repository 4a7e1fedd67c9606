// The base of the heroes that damage one target continuously while they hold it: the laser and
// the melee hero.
#pragma once

#include <memory>

#include "engine/ref.hpp"
#include "game/battle/heroes/hero.hpp"
#include "game/type_module.hpp"

namespace tw::engine {
class Animator;
}

namespace tw::game {

class TargetPoint;

class ContinuousHero : public Hero {
  TW_REGISTER_CLASS(ContinuousHero, Hero)

 public:
  engine::Ref<engine::Animator> animator;  // on the hero's own object, found when created
  engine::Ref<TargetPoint> target;
  std::shared_ptr<HeroDefinition> definition;
  // Set while the hero is without target: the next engagement rolls a new damage rate.
  bool recalculateDamage = true;
  float damagePerSecond = 0;

  // Takes the definition; the damage rate is rolled when the first engagement begins.
  void Initialize(const std::shared_ptr<HeroDefinition>& heroDefinition) override;

  // Keeps the target or acquires one and shoots it. The damage rate, critical or not, is rolled
  // once per engagement: a hero that switches from a lost target straight to a new one keeps
  // it, and rolls again only after a frame without target.
  void GameUpdate() override;

 protected:
  void Awake() override;
  // One frame of damage to the held target.
  virtual void Shoot(TargetPoint& point, float frameTime) = 0;
  // The frame in which the hero has no target.
  virtual void Disengage() {}
};

}  // namespace tw::game
