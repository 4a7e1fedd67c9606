// What a component implements to take animated values in place of the object's Transform: the
// first component of the animated object that implements an interface receives its tracks.
#pragma once

#include "engine/math.hpp"
#include "engine/render/draw_types.hpp"

namespace tw::engine {

// Position tracks go here instead of the Transform's local position (a rect transform takes
// them as its anchored position).
class PositionTarget {
 public:
  virtual ~PositionTarget() = default;
  virtual Vec3 animatedPosition() const = 0;
  virtual void SetAnimatedPosition(Vec3 position) = 0;
};

// Colour tracks (sprites, UI images, labels); channels are animated as 0..1 values.
class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color animatedColor() const = 0;
  virtual void SetAnimatedColor(Color color) = 0;
};

// The alpha track: a fade over a whole group of elements (a canvas group).
class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float animatedAlpha() const = 0;
  virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace tw::engine
