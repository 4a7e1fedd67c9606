// Colliders: the shapes on a layer that the world's 2D physics finds with overlap queries.
#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/physics2d/shape2d.hpp"

namespace tw::engine {

class Physics2D;

// While enabled on an active object, a collider is filed in its world's Physics2D at its world
// pose: where it was when it was enabled or last changed, then wherever SyncTransforms finds
// it. Changing its layer, offset or size re-files it at once at its pose now.
class Collider2D : public Component {
 public:
  static constexpr int kLayerCount = 32;

  // 0 to 31; a query finds the collider when its mask has bit 1 << layer.
  int layer() const { return layer_; }
  // A layer outside 0 to 31 is refused with a warning, leaving the layer as it was.
  void SetLayer(int layer);
  // Where the shape's centre sits in the object's local space.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // The shape in the world at the object's pose now (not as of the last sync).
  virtual Shape2D WorldShape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Re-files an enabled collider after a change to its shape.
  void ShapeChanged();
  // The offset mapped into the world through the object's transform.
  Vec2 WorldCentre() const;
  // The larger of the magnitudes of the world scale's x and y.
  float LargestWorldScale() const;

 private:
  friend class Physics2D;

  int layer_ = 0;
  Vec2 offset_;
  Physics2D* physics_ = nullptr;  // set while filed
  uint32_t slot_ = 0;             // the collider's place in its physics while filed
};

// A box of `size` local units, turned with the object's rotation about z and scaled by its
// lossy scale.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  Shape2D WorldShape() const override;

 private:
  Vec2 size_{1, 1};
};

// A circle of `radius` local units, scaled by the larger of |scale.x| and |scale.y|.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  Shape2D WorldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace tw::engine
