// The base of the heroes that fire at a fixed rate at whatever is in range: the mortar and the
// thunder hero.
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

class FixedRateHero : public Hero {
  TW_REGISTER_CLASS(FixedRateHero, Hero)

 public:
  // A rate above this (or one that is not a number) is a data error; it is held here so that a
  // frame never has to fire without end.
  static constexpr float kMaxShotsPerSecond = 1000;

  float shotsPerSecond = 1;  // 0.5 to 2 on the template; the definition's rate once initialised
  engine::Ref<engine::Animator> animator;  // on the hero's own object, found when created
  // Grows by shotsPerSecond a second; every whole 1 is a shot.
  float launchProgress = 0;
  std::shared_ptr<HeroDefinition> definition;

  // Takes the definition and its attack rate with the hero item's bonus; the rate stays fixed.
  void Initialize(const std::shared_ptr<HeroDefinition>& heroDefinition) override;

  // Fires every shot that is due, each at a freshly acquired target. Without any target the
  // hero waits just short of a shot, so that it fires in the first frame an enemy comes into
  // range.
  void GameUpdate() override;

 protected:
  void Awake() override;
  // One shot; `target` only decides that the shot happens for kinds that hit an area.
  virtual void Fire(TargetPoint& target) = 0;
  // Sets the animator's "attack" trigger.
  void ShowAttack();
  // The damage of one shot, critical or not.
  float RollDamage();
};

}  // namespace tw::game
