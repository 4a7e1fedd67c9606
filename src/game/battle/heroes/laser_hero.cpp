// The laser hero's aim, beam and burn.
#include "game/battle/heroes/laser_hero.hpp"

#include <cmath>

#include "engine/portable_math.hpp"
#include "engine/transform.hpp"
#include "game/battle/enemies/enemy.hpp"
#include "game/battle/game.hpp"
#include "game/battle/targeting/target_point.hpp"

namespace tw::game {
namespace {
// Points the turret and beam at the held target, stretches the beam between them and applies the
// frame's share of the damage rate; Disengage hides the beam by scaling it to zero.
constexpr float kRadiansToDegrees = 57.29578f;
}

void LaserHero::Awake() {
  ContinuousHero::Awake();
  if (!laserBeam) return;
  // Must be read before Disengage zeroes the scale, or the beam would have no width later.
  laserBeamScale = laserBeam->localScale();
  Disengage();  // no beam until there is a target
}

void LaserHero::Shoot(TargetPoint& point, float frameTime) {
  // The beam's sound marks each time it comes on, not every frame it burns.
  Game* battle = Game::Of(world());
  if (!beamOn_ && battle) battle->PlaySound("laser");
  beamOn_ = true;
  if (turret && laserBeam) {
    engine::Vec3 p = point.Position();
    engine::Vec3 t = turret->position();
    float angle = engine::PortableAtan2(p.y - t.y, p.x - t.x) * kRadiansToDegrees;
    turret->SetLocalRotation(angle - 90);
    laserBeam->SetLocalRotation(angle - 90);
    float d = (p - t).Length();
    laserBeamScale.y = d;
    laserBeam->SetLocalScale(laserBeamScale);
    engine::Vec2 up = engine::RotateZ({0, 1}, laserBeam->rotation());
    laserBeam->SetLocalPosition(turret->localPosition() + engine::Vec3(up * (d / 2)));
  }
  if (Enemy* enemy = point.Enemy()) enemy->ApplyDamage(damagePerSecond * frameTime);
}

void LaserHero::Disengage() {
  beamOn_ = false;
  if (laserBeam) laserBeam->SetLocalScale({0, 0, 0});
}

}  // namespace tw::game
