// The mortar hero: lobs a shell on a steep arc at a random enemy in range; the shell explodes
// where it lands.
#pragma once

#include "engine/math.hpp"
#include "game/battle/heroes/fixed_rate_hero.hpp"
#include "game/type_module.hpp"

namespace tw::engine {
class Transform;
}

namespace tw::game {

class MortarHero : public FixedRateHero {
  TW_REGISTER_CLASS(MortarHero, FixedRateHero)

 public:
  // The flight of one shot: where it lands and how it leaves the barrel.
  struct Aim {
    engine::Vec3 targetPoint;
    engine::Vec3 launchVelocity;  // on the board's y axis, the arc rises up the screen
    engine::Vec3 groundVelocity;  // the shadow's: the same without the rise
    float tanTheta = 0;           // the steeper of the two launch angles
  };

  engine::Transform* mortar = nullptr;  // the barrel, a child of the hero; set on the template
  float shellBlastRadius = 1;           // 0.5 to 3
  float launchSpeed = 0;

  // The speed that carries a shell from a barrel at height `barrelY` just beyond the corners of
  // the square of half-width `attackRange`: √(g (√(D² + y²) − y)) with D = 2 × range + 0.25001.
  // 0 (never infinite or NaN) when the numbers give none.
  static float LaunchSpeed(float attackRange, float barrelY);
  // The steep arc at `speed` from `launch` onto `target` (both on the board, z ignored). A
  // target beyond the reach speed²/g is aimed at the nearest reachable point on the line to it;
  // a target at the launch point gets a shot straight up that falls back onto it.
  static Aim AimAt(engine::Vec3 launch, engine::Vec3 target, float speed);

  // Takes the rate, then the launch speed from the barrel's height in the template (the hero is
  // not yet on its tile).
  void Initialize(const std::shared_ptr<HeroDefinition>& heroDefinition) override;

 protected:
  // Spawns a shell and its shadow on the arc to the target point.
  void Fire(TargetPoint& target) override;

 private:
  engine::Vec3 BarrelPosition() const;
};

}  // namespace tw::game
