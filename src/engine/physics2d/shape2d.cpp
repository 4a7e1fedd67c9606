// Overlap tests between turned boxes and circles, and the bounds that the grid files them by.
#include "engine/physics2d/shape2d.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/portable_math.hpp"

namespace tw::engine {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }

// Half the length of the box's shadow on a unit axis.
float ProjectedRadius(const Shape2D& box, Vec2 axis) {
  return box.halfSize.x * std::abs(Dot(box.axis, axis)) +
         box.halfSize.y * std::abs(Dot(Perpendicular(box.axis), axis));
}

bool BoxesOverlap(const Shape2D& a, const Shape2D& b) {
  Vec2 between = b.centre - a.centre;
  const Vec2 axes[] = {a.axis, Perpendicular(a.axis), b.axis, Perpendicular(b.axis)};
  // Two upright boxes share their axes: two tests say it all.
  size_t axisCount = a.axis.y == 0 && b.axis.y == 0 ? 2 : 4;
  for (Vec2 axis : std::span(axes, axisCount))
    if (std::abs(Dot(between, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis))
      return false;
  return true;
}

bool BoxOverlapsCircle(const Shape2D& box, const Shape2D& circle) {
  // The circle's centre in the box's own frame, against the box's closest point to it.
  Vec2 between = circle.centre - box.centre;
  Vec2 local{Dot(between, box.axis), Dot(between, Perpendicular(box.axis))};
  Vec2 closest{std::clamp(local.x, -box.halfSize.x, box.halfSize.x),
               std::clamp(local.y, -box.halfSize.y, box.halfSize.y)};
  return (local - closest).SqrLength() <= circle.radius * circle.radius;
}

bool CirclesOverlap(const Shape2D& a, const Shape2D& b) {
  float reach = a.radius + b.radius;
  return (b.centre - a.centre).SqrLength() <= reach * reach;
}

}  // namespace

Shape2D Shape2D::Box(Vec2 centre, Vec2 size, float degrees) {
  Shape2D box;
  box.kind = Kind::Box;
  box.centre = centre;
  box.halfSize = {std::abs(size.x) / 2, std::abs(size.y) / 2};
  if (degrees != 0) {
    float radians = degrees * kDegreesToRadians;
    box.axis = {PortableCos(radians), PortableSin(radians)};
  }
  return box;
}

Shape2D Shape2D::Circle(Vec2 centre, float radius) {
  Shape2D circle;
  circle.centre = centre;
  circle.radius = std::abs(radius);
  return circle;
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
  if (a.kind == Shape2D::Kind::Box)
    return b.kind == Shape2D::Kind::Box ? BoxesOverlap(a, b) : BoxOverlapsCircle(a, b);
  return b.kind == Shape2D::Kind::Box ? BoxOverlapsCircle(b, a) : CirclesOverlap(a, b);
}

}  // namespace tw::engine
