// Colliders filing themselves in their world's Physics2D, and their shapes in the world.
#include "engine/physics2d/collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/transform.hpp"

namespace tw::engine {

void Collider2D::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    log::Warning("Collider2D on '{}': layer {} is not between 0 and {}", name(), layer,
                 kLayerCount - 1);
    return;
  }
  layer_ = layer;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::OnEnable() { Physics2D::Of(world()).Add(*this); }

void Collider2D::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

void Collider2D::ShapeChanged() {
  if (physics_) physics_->Refile(*this);
}

Vec2 Collider2D::WorldCentre() const { return transform().TransformPoint(Vec3(offset_)).xy(); }

float Collider2D::LargestWorldScale() const {
  Vec3 scale = transform().lossyScale();
  return std::max(std::abs(scale.x), std::abs(scale.y));
}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

Shape2D BoxCollider2D::WorldShape() const {
  const Transform& pose = transform();
  Vec3 scale = pose.lossyScale();
  return Shape2D::Box(WorldCentre(), {size_.x * scale.x, size_.y * scale.y}, pose.rotation());
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

Shape2D CircleCollider2D::WorldShape() const {
  return Shape2D::Circle(WorldCentre(), radius_ * LargestWorldScale());
}

}  // namespace tw::engine
