// The laser hero: turns its turret to the one enemy it holds and burns it through a beam
// stretched from turret to target.
#pragma once

#include "engine/math.hpp"
#include "game/battle/heroes/continuous_hero.hpp"
#include "game/type_module.hpp"

namespace tw::engine {
class Transform;
}

namespace tw::game {

class LaserHero : public ContinuousHero {
  TW_REGISTER_CLASS(LaserHero, ContinuousHero)

 public:
  LaserHero() { damagePerSecond = 10; }

  // Children of the hero (they live as long as it does); set on the template.
  engine::Transform* turret = nullptr;
  engine::Transform* laserBeam = nullptr;
  // The beam's scale as the template made it, taken when the hero is created (the beam then
  // shrinks out of sight until there is a target); its y becomes the beam's length.
  engine::Vec3 laserBeamScale = engine::Vec3::One();

 protected:
  void Awake() override;
  // Aims turret and beam at the target point, then lowers the enemy's health by the damage
  // rate times the frame time.
  void Shoot(TargetPoint& point, float frameTime) override;
  // Shrinks the beam out of sight.
  void Disengage() override;

 private:
  bool beamOn_ = false;
};

}  // namespace tw::game
