// The explosion's one-time damage and its fading sprite.
#include "game/battle/war/explosion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/physics2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "game/battle/enemies/enemy.hpp"
#include "game/battle/targeting/target_point.hpp"

namespace tw::game {

// Deals all damage in Initialize, after which GameUpdate only ages and animates the sprite.
// Initialize has to come before the first update, since it sets the scale that the curve
// multiplies.
void Explosion::Awake() { renderer = GetComponent<engine::SpriteRenderer>(); }

void Explosion::Initialize(engine::Vec3 position, float blastRadius, float damage) {
  if (damage > 0 &&
      TargetPoint::FillBuffer(engine::Physics2D::Of(world()), position, blastRadius)) {
    for (int i = 0; i < TargetPoint::BufferedCount(); ++i) {
      TargetPoint* target = TargetPoint::GetBuffered(i);
      if (game::Enemy* enemy = target ? target->Enemy() : nullptr) enemy->ApplyDamage(damage);
    }
  }
  transform().SetPosition(position);
  scale = 2 * blastRadius;
}

bool Explosion::GameUpdate() {
  age += world().time().deltaTime();
  // Leaving here keeps t below 1 and means a duration of 0 never reaches the division.
  if (age >= duration) {
    Recycle();
    return false;
  }
  float t = age / duration;
  if (engine::SpriteRenderer* sprite = renderer.get()) {
    // Clamped because a curve value outside 0 to 1 would wrap in the byte below: 1.2 gives 306,
    // stored as 50.
    float opacity = std::clamp(opacityCurve.Evaluate(t), 0.0f, 1.0f);
    sprite->SetColor({0, 0, 0, static_cast<uint8_t>(std::lround(opacity * 255))});
  }
  float size = scale * scaleCurve.Evaluate(t);
  transform().SetLocalScale({size, size, size});
  return true;
}

}  // namespace tw::game
