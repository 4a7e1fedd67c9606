// Colliders: the shapes on a layer that the world's 2D physics finds with overlap queries.
#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/physics2d/shape2d.hpp"

namespace tw::engine {

class Physics2D;
class Transform;

// A collider's shape in its object's local terms; the physics keeps a copy, so that a sync reads
// the transform and this copy but not the collider.
struct LocalShape2D {
  Shape2D::Kind kind = Shape2D::Kind::Box;
  Vec2 offset;          // where the shape's centre sits in the object's local space
  Vec2 size{1, 1};      // box only
  float radius = 0.5f;  // circle only

  // A box turns with the transform's rotation about z and scales by its lossy scale; a circle
  // scales by the larger of |scale.x| and |scale.y|.
  Shape2D InWorld(const Transform& transform) const;
};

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
  Vec2 offset() const { return local_.offset; }
  void SetOffset(Vec2 offset);

  // The shape in the world at the object's pose now (not as of the last sync).
  Shape2D WorldShape() const;

 protected:
  explicit Collider2D(Shape2D::Kind kind) { local_.kind = kind; }
  void OnEnable() override;
  void OnDisable() override;
  // Re-files an enabled collider after a change to its shape.
  void ShapeChanged();

  LocalShape2D local_;

 private:
  friend class Physics2D;

  int layer_ = 0;
  Physics2D* physics_ = nullptr;  // set while filed
  uint32_t slot_ = 0;             // the collider's place in its physics while filed
};

// A box of `size` local units, turned with the object's rotation about z and scaled by its
// lossy scale.
class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() : Collider2D(Shape2D::Kind::Box) {}
  Vec2 size() const { return local_.size; }
  void SetSize(Vec2 size);
};

// A circle of `radius` local units, scaled by the larger of |scale.x| and |scale.y|.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() : Collider2D(Shape2D::Kind::Circle) {}
  float radius() const { return local_.radius; }
  void SetRadius(float radius);
};

}  // namespace tw::engine
