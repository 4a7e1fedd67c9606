// Enemy lookups through box queries on the enemy layer.
#include "game/battle/targeting/target_point.hpp"

#include "engine/object.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/random.hpp"
#include "engine/transform.hpp"
#include "game/battle/enemies/enemy.hpp"

namespace tw::game {

// Finds enemies through one static buffer: FillBuffer stores the colliders and their count, and
// the random and full reads go no further than that count. Each fill replaces the previous result,
// so a caller must finish reading before another query runs.
std::array<engine::Collider2D*, TargetPoint::kBufferSize> TargetPoint::targetsBuffer_{};
std::array<TargetPoint*, TargetPoint::kBufferSize> TargetPoint::targetPoints_{};
int TargetPoint::bufferedCount_ = 0;

void TargetPoint::Awake() {
  // Climbs to the topmost ancestor, so the enemy component has to sit on the root; one under a
  // further parent would not be found.
  engine::Object* root = &object();
  while (root->parent()) root = root->parent();
  enemy_ = root->GetComponent<game::Enemy>();
  if (game::Enemy* enemy = enemy_.get())
    enemy->TargetPointCollider(GetComponent<engine::Collider2D>());
}

game::Enemy* TargetPoint::Enemy() const { return enemy_.get(); }

engine::Vec3 TargetPoint::Position() const { return transform().position(); }

bool TargetPoint::FillBuffer(engine::Physics2D& physics, engine::Vec3 position, float range) {
  // The box takes full side lengths: a range of 1.5 asks for a 3 by 3 square.
  bufferedCount_ =
      physics.OverlapBox(position.xy(), {2 * range, 2 * range}, 0, enemyLayerMask, targetsBuffer_);
  return bufferedCount_ > 0;
}

TargetPoint* TargetPoint::GetBuffered(int index) {
  return targetsBuffer_[static_cast<size_t>(index)]->GetComponent<TargetPoint>();
}

TargetPoint* TargetPoint::RandomBuffered(engine::Random& random) {
  if (bufferedCount_ <= 0) return nullptr;
  return GetBuffered(random.Range(0, bufferedCount_));
}

std::span<TargetPoint* const> TargetPoint::GetBufferedAll() {
  for (int i = 0; i < bufferedCount_; ++i) targetPoints_[static_cast<size_t>(i)] = GetBuffered(i);
  // Covers the filled part only, since entries past the count may remain from an earlier, larger
  // query.
  return {targetPoints_.data(), static_cast<size_t>(bufferedCount_)};
}

}  // namespace tw::game
