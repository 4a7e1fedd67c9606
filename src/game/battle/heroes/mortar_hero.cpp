// The mortar's launch speed, its aim and its shot.
#include "game/battle/heroes/mortar_hero.hpp"

#include <cmath>

#include "engine/portable_math.hpp"
#include "engine/transform.hpp"
#include "game/battle/game.hpp"
#include "game/battle/targeting/target_point.hpp"
#include "game/battle/war/flight.hpp"
#include "game/battle/war/shell.hpp"
#include "game/battle/war/shell_shadow.hpp"
#include "game/data/hero_definition.hpp"

namespace tw::game {
namespace {
constexpr float kRangeMargin = 0.25001f;
// Below this horizontal distance the target counts as under the barrel.
constexpr float kUnderTheBarrel = 1e-5f;
}  // namespace

float MortarHero::LaunchSpeed(float attackRange, float barrelY) {
  // Twice the range leaves room beyond the square's corners. For a range of 1.5, d is 3.25001
  // while a corner is about 2.12 away; with barrelY 0 the speed² becomes g × d, so the reach in
  // AimAt equals d.
  float d = 2 * attackRange + kRangeMargin;
  float speed = std::sqrt(flight::kGravity * (std::sqrt(d * d + barrelY * barrelY) - barrelY));
  // With a speed of 0, AimAt finds a reach of 0 and returns zero velocities, so no infinity or NaN
  // gets into the arc.
  return std::isfinite(speed) ? speed : 0;
}

MortarHero::Aim MortarHero::AimAt(engine::Vec3 launch, engine::Vec3 target, float speed) {
  constexpr float g = flight::kGravity;
  const engine::Vec2 v = target.xy() - launch.xy();
  float x = v.Length();
  // A zero direction avoids dividing by a length near 0 and leaves the shot without ground
  // velocity.
  const engine::Vec2 n = x > kUnderTheBarrel ? v / x : engine::Vec2{};
  const float reach = speed * speed / g;
  Aim aim;
  aim.targetPoint = engine::Vec3(target.xy());
  if (x > reach) {  // r would be negative: no real angle reaches that far
    x = reach;
    aim.targetPoint = engine::Vec3(launch.xy() + n * x);
  }
  float cosTheta = 0;
  float sinTheta = 1;
  if (x > kUnderTheBarrel) {
    // At x = reach the two terms are equal and rounding can push the difference just below 0,
    // where the root would be NaN. Adding the root below picks the steeper angle; at full reach r
    // is 0 and tanTheta is 1, which is 45 degrees.
    float r = std::max(0.0f, speed * speed * speed * speed - g * (g * x * x));
    aim.tanTheta = (speed * speed + std::sqrt(r)) / (g * x);
    cosTheta = engine::PortableCos(engine::PortableAtan(aim.tanTheta));
    sinTheta = cosTheta * aim.tanTheta;
  } else {
    aim.tanTheta = INFINITY;  // straight up; only the angle's report is infinite
  }
  aim.groundVelocity = {speed * cosTheta * n.x, speed * cosTheta * n.y, 0};
  aim.launchVelocity = aim.groundVelocity + engine::Vec3{0, speed * sinTheta, 0};
  return aim;
}

void MortarHero::Initialize(const std::shared_ptr<HeroDefinition>& heroDefinition) {
  FixedRateHero::Initialize(heroDefinition);
  // The base call has to come first, because it sets the targetingRange that the speed is computed
  // from.
  launchSpeed = LaunchSpeed(targetingRange, BarrelPosition().y);
}

engine::Vec3 MortarHero::BarrelPosition() const {
  return mortar ? mortar->position() : transform().position();
}

void MortarHero::Fire(TargetPoint& target) {
  const engine::Vec3 launch{BarrelPosition().xy()};
  const Aim aim = AimAt(launch, target.Position(), launchSpeed);
  // Checked before anything is rolled, spawned or played, so a shot without a finite arc leaves no
  // trace here.
  if (!flight::IsFinite(aim.launchVelocity) || !flight::IsFinite(aim.targetPoint)) return;
  const float damage = RollDamage();
  if (Game* battle = Game::Of(world())) {
    if (Shell* shell = battle->SpawnShell())
      shell->Initialize(launch, aim.targetPoint, aim.launchVelocity, shellBlastRadius, damage);
    // The shadow shares the shell's launch and landing points but gets only the ground velocity,
    // so it moves along the board beneath the arc.
    if (ShellShadow* shadow = battle->SpawnShellShadow())
      shadow->Initialize(launch, aim.targetPoint, aim.groundVelocity);
    battle->PlaySound("shell_launch");
  }
  ShowAttack();
}

}  // namespace tw::game
