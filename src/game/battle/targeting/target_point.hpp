// The point of an enemy that heroes and explosions find through the 2D physics, and the one
// buffer that box queries for enemies fill.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "game/type_module.hpp"

namespace tw::engine {
class Collider2D;
class Physics2D;
class Random;
}  // namespace tw::engine

namespace tw::game {

class Enemy;

// On a child of an enemy, beside a collider on the enemy layer that the enemy enables only while
// it walks.
//
// The buffer is shared by every caller: each fills it and reads it at once, within one call on
// the main thread, so no query's results survive into another caller's use.
class TargetPoint : public engine::Component {
  TW_REGISTER_CLASS(TargetPoint, engine::Component)

 public:
  static constexpr int32_t enemyLayer = 9;
  static constexpr int32_t enemyLayerMask = 1 << enemyLayer;  // 512
  static constexpr int kBufferSize = 100;

  // The enemy at the root of this object's tree; null once it is gone.
  game::Enemy* Enemy() const;
  engine::Vec3 Position() const;

  // Finds the enabled enemy-layer colliders overlapping the axis-aligned square of half-width
  // `range` round (position.x, position.y): at most kBufferSize, the physics choosing which when
  // more overlap. True when it found any.
  static bool FillBuffer(engine::Physics2D& physics, engine::Vec3 position, float range);
  static int BufferedCount() { return bufferedCount_; }
  // The target point beside buffer entry `index` (0 to BufferedCount exclusive).
  static TargetPoint* GetBuffered(int index);
  // A uniformly random one of the buffered; null when the buffer is empty.
  static TargetPoint* RandomBuffered(engine::Random& random);
  // The buffered target points in buffer order; valid until the next FillBuffer.
  static std::span<TargetPoint* const> GetBufferedAll();

 protected:
  // Finds the enemy and hands it the collider beside this component.
  void Awake() override;

 private:
  engine::Ref<game::Enemy> enemy_;

  static std::array<engine::Collider2D*, kBufferSize> targetsBuffer_;
  static std::array<TargetPoint*, kBufferSize> targetPoints_;
  static int bufferedCount_;
};

}  // namespace tw::game
