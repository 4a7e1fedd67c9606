// World-space collision shapes (turned boxes and circles), their bounds and the exact overlap
// tests the physics queries run.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math.hpp"

namespace tw::engine {

// Axis-aligned bounds, inclusive at both ends.
struct Bounds2D {
  Vec2 min, max;
  bool Touches(const Bounds2D& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y;
  }
};

// A box turned about its centre, or a circle. A point is a circle of radius 0.
struct Shape2D {
  enum class Kind : uint8_t { Box, Circle };
  Kind kind = Kind::Circle;
  Vec2 centre;
  Vec2 halfSize;     // box only
  Vec2 axis{1, 0};   // box only: the box's local x axis in the world (cosine, sine)
  float radius = 0;  // circle only

  // Sizes are taken by magnitude, so a mirrored box or circle keeps its extent.
  static Shape2D Box(Vec2 centre, Vec2 size, float degrees);
  static Shape2D Circle(Vec2 centre, float radius);

  // False when any number of the shape is infinite or not a number.
  bool IsFinite() const {
    return std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(halfSize.x) &&
           std::isfinite(halfSize.y) && std::isfinite(axis.x) && std::isfinite(axis.y) &&
           std::isfinite(radius);
  }
  // Inline, like IsFinite: a sync takes both for every collider that moved.
  Bounds2D Bounds() const {
    Vec2 extent{radius, radius};
    if (kind == Kind::Box) {
      float c = std::abs(axis.x), s = std::abs(axis.y);
      extent = {halfSize.x * c + halfSize.y * s, halfSize.x * s + halfSize.y * c};
    }
    return {centre - extent, centre + extent};
  }
};

// Exact overlap tests: boxes by separating axes, box and circle by the box's closest point.
// Shapes whose edges only touch overlap.
bool Overlaps(const Shape2D& a, const Shape2D& b);

}  // namespace tw::engine
