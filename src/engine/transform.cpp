// World transforms compose the parent chain: scale, then rotation about z, then translation.
#include "engine/transform.hpp"

#include "engine/object.hpp"

namespace tw::engine {

const Transform* Transform::parentTransform() const {
  Object* parent = owner_.parent();
  return parent ? &parent->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 scaled = Scale(local, localScale_);
  Vec2 rotated = RotateZ(scaled.xy(), localRotation_);
  Vec3 inParent{rotated.x + localPosition_.x, rotated.y + localPosition_.y, scaled.z + localPosition_.z};
  const Transform* parent = parentTransform();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* parent = parentTransform();
  Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  Vec3 offset = inParent - localPosition_;
  Vec2 unrotated = RotateZ(offset.xy(), -localRotation_);
  auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(offset.z, localScale_.z)};
}

Vec3 Transform::position() const {
  const Transform* parent = parentTransform();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 worldPosition) {
  const Transform* parent = parentTransform();
  localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

float Transform::rotation() const {
  const Transform* parent = parentTransform();
  return (parent ? parent->rotation() : 0.0f) + localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* parent = parentTransform();
  localRotation_ = worldDegrees - (parent ? parent->rotation() : 0.0f);
}

Vec3 Transform::lossyScale() const {
  const Transform* parent = parentTransform();
  return parent ? Scale(parent->lossyScale(), localScale_) : localScale_;
}

}  // namespace tw::engine
