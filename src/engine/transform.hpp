// Position, rotation about z and scale of an object, local to its parent and in the world. The
// world pose is cached and recomputed only after a change above or at this transform.
//
// Every object has exactly one Transform, UI elements included: a rect transform will be a
// component that keeps the layout data (anchors, pivot, size) and writes this pose in the UI
// layout phase, so parenting, sibling order and change tracking serve the UI and the board alike.
#pragma once

#include <cstdint>

#include "engine/math.hpp"

namespace tw::engine {

class Object;

class Transform {
 public:
  struct Pose {
    Vec3 position;
    float rotation = 0;  // degrees about z
    Vec3 scale = Vec3::One();
  };

  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 position() const { return Cache().position; }
  void SetPosition(Vec3 worldPosition);
  float rotation() const { return Cache().rotation; }
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const { return Cache().scale; }
  Pose worldPose() const { return {position(), rotation(), lossyScale()}; }
  // Sets the local values that give this world pose under the current parent.
  void SetWorldPose(const Pose& pose);

  // Maps a point from this object's local space into world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Grows whenever the world pose may have changed (this transform or one above it moved), so
  // that a reader that keeps the last value it saw knows when to look again.
  uint32_t changeCount() const;
  // Marks the world pose of this transform, and so of everything below it, as changed.
  void MarkChanged();

 private:
  struct Cached {
    Vec3 position;
    float rotation = 0;
    Vec3 scale = Vec3::One();
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;  // local xy to world xy, without translation
  };

  const Transform* parentTransform() const;
  const Cached& Cache() const;
  void Recompute(const Transform* parent) const;

  Object& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::One();
  mutable Cached world_;
  // The local pose changed since the world pose was composed.
  mutable bool dirty_ = true;
  // Grows with every recomputed world pose; the parent's count when this pose was composed.
  mutable uint32_t changeCount_ = 0;
  mutable uint32_t parentChangeSeen_ = 0;
};

}  // namespace tw::engine
