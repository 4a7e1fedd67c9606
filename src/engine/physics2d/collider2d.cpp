// Colliders filing themselves in their world's Physics2D, and their shapes in the world.
#include "engine/physics2d/collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/transform.hpp"

namespace tw::engine {

void Collider2D::SetLayer(int layer) {
  // Refile shifts a 32-bit one by the layer, so a value outside this range must not be stored.
  if (layer < 0 || layer >= kLayerCount) {
    log::Warning("Collider2D on '{}': layer {} is not between 0 and {}", name(), layer,
                 kLayerCount - 1);
    return;
  }
  layer_ = layer;
  // Queries test the layer bit cached in the physics entry, which would keep the old layer without
  // this call.
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  local_.offset = offset;
  ShapeChanged();
}

void Collider2D::OnEnable() { Physics2D::Of(world()).Add(*this); }

void Collider2D::OnDisable() {
  // Null if the physics went first: its destructor clears this pointer in the colliders still
  // filed.
  if (physics_) physics_->Remove(*this);
}

void Collider2D::ShapeChanged() {
  // While the collider is not filed, a change is only stored; Physics2D::Add picks it up on the
  // next enable.
  if (physics_) physics_->Refile(*this);
}

Shape2D Collider2D::WorldShape() const { return local_.InWorld(transform()); }

void BoxCollider2D::SetSize(Vec2 size) {
  local_.size = size;
  ShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
  local_.radius = radius;
  ShapeChanged();
}

Shape2D LocalShape2D::InWorld(const Transform& transform) const {
  Vec2 centre = transform.TransformPoint(Vec3(offset)).xy();
  Vec3 scale = transform.lossyScale();
  // The larger axis keeps it a circle: radius 0.5 under scale (2, -3) gives 0.5 * 3 = 1.5.
  if (kind == Shape2D::Kind::Circle)
    return Shape2D::Circle(centre, radius * std::max(std::abs(scale.x), std::abs(scale.y)));
  return Shape2D::Box(centre, {size.x * scale.x, size.y * scale.y}, transform.rotation());
}

}  // namespace tw::engine
