// World transforms compose the parent chain: scale, then rotation about z, then translation. The
// composed pose is cached per transform and recomputed on the first read after a change of its
// own or of a transform above it. A change only marks its own transform: the transforms below
// notice at their next read, when their parent's change count differs from the one they were
// composed with. Moving a walker with a dozen parts thus costs one write, not a walk of its tree.
#include "engine/transform.hpp"

#include <cmath>

#include "engine/object.hpp"
#include "engine/portable_math.hpp"

namespace tw::engine {
namespace {
float SafeDivide(float v, float s) { return s == 0 ? 0.0f : v / s; }
}  // namespace

const Transform* Transform::parentTransform() const {
  Object* parent = owner_.parent();
  return parent ? &parent->transform() : nullptr;
}

void Transform::MarkChanged() { dirty_ = true; }

uint32_t Transform::changeCount() const {
  Cache();
  return changeCount_;
}

const Transform::Cached& Transform::Cache() const {
  const Transform* parent = parentTransform();
  if (parent) {
    parent->Cache();
    if (parent->changeCount_ != parentChangeSeen_) dirty_ = true;
  }
  if (dirty_) Recompute(parent);
  return world_;
}

void Transform::Recompute(const Transform* parent) const {
  float r = localRotation_ * kDegreesToRadians;
  float c = PortableCos(r), s = PortableSin(r);
  // Local linear part: rotation after scale.
  float l00 = c * localScale_.x, l01 = -s * localScale_.y;
  float l10 = s * localScale_.x, l11 = c * localScale_.y;
  if (parent) {
    const Cached& p = parent->world_;
    world_.position = {p.m00 * localPosition_.x + p.m01 * localPosition_.y + p.position.x,
                       p.m10 * localPosition_.x + p.m11 * localPosition_.y + p.position.y,
                       localPosition_.z * p.scale.z + p.position.z};
    world_.rotation = p.rotation + localRotation_;
    world_.scale = Scale(p.scale, localScale_);
    world_.m00 = p.m00 * l00 + p.m01 * l10;
    world_.m01 = p.m00 * l01 + p.m01 * l11;
    world_.m10 = p.m10 * l00 + p.m11 * l10;
    world_.m11 = p.m10 * l01 + p.m11 * l11;
    parentChangeSeen_ = parent->changeCount_;
  } else {
    world_ = {localPosition_, localRotation_, localScale_, l00, l01, l10, l11};
  }
  dirty_ = false;
  ++changeCount_;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkChanged();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkChanged();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkChanged();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Cached& w = Cache();
  return {w.m00 * local.x + w.m01 * local.y + w.position.x,
          w.m10 * local.x + w.m11 * local.y + w.position.y, local.z * w.scale.z + w.position.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undone step by step, so that a zero scale maps to 0 instead of dividing by zero.
  const Transform* parent = parentTransform();
  Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  Vec3 offset = inParent - localPosition_;
  Vec2 unrotated = RotateZ(offset.xy(), -localRotation_);
  return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
          SafeDivide(offset.z, localScale_.z)};
}

void Transform::SetPosition(Vec3 worldPosition) {
  const Transform* parent = parentTransform();
  SetLocalPosition(parent ? parent->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* parent = parentTransform();
  SetLocalRotation(worldDegrees - (parent ? parent->rotation() : 0.0f));
}

void Transform::SetWorldPose(const Pose& pose) {
  const Transform* parent = parentTransform();
  if (!parent) {
    localPosition_ = pose.position;
    localRotation_ = pose.rotation;
    localScale_ = pose.scale;
  } else {
    Vec3 parentScale = parent->lossyScale();
    localPosition_ = parent->InverseTransformPoint(pose.position);
    localRotation_ = pose.rotation - parent->rotation();
    localScale_ = {SafeDivide(pose.scale.x, parentScale.x), SafeDivide(pose.scale.y, parentScale.y),
                   SafeDivide(pose.scale.z, parentScale.z)};
  }
  MarkChanged();
}

}  // namespace tw::engine
