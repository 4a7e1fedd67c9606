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

// Deals its damage in one go when Initialize runs, then only animates: GameUpdate ages the
// explosion and sets the sprite's opacity, size and place from the stored centre and scale.
// Initialize must therefore come before the first GameUpdate. The renderer looked up in Awake may
// be missing, in which case the fade is skipped but the timing goes on.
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
  centre = position;
  scale = 2 * blastRadius;
}

bool Explosion::GameUpdate() {
  age += world().time().deltaTime();
  // Checked before the division, so a duration of 0 ends here.
  if (age >= duration) {
    Recycle();
    return false;
  }
  float t = age / duration;
  if (engine::SpriteRenderer* sprite = renderer.get()) {
    float opacity = std::clamp(opacityCurve.Evaluate(t), 0.0f, 1.0f);
    sprite->SetColor({tint.r, tint.g, tint.b, static_cast<uint8_t>(std::lround(opacity * 255))});
  }
  // What hits is the square; the drawing stays inside it.
  float size = std::min(scale * scaleCurve.Evaluate(t), scale);
  engine::Vec2 low{centre.x - size / 2, centre.y - size / 2};
  engine::Vec2 high{centre.x + size / 2, centre.y + size / 2};
  if (clipMin.x < clipMax.x && clipMin.y < clipMax.y) {
    // Cutting the corners rather than the size moves the centre too: x from -1 to 2 with clipMin.x
    // at 0 becomes 0 to 2, drawn 2 wide round 1.
    low = {std::clamp(low.x, clipMin.x, clipMax.x), std::clamp(low.y, clipMin.y, clipMax.y)};
    high = {std::clamp(high.x, clipMin.x, clipMax.x), std::clamp(high.y, clipMin.y, clipMax.y)};
  }
  transform().SetPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, centre.z});
  transform().SetLocalScale({high.x - low.x, high.y - low.y, size});
  return true;
}

}  // namespace tw::game
