// Clips made in a line and stand-in target components, shared by the animation tests.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animation_targets.hpp"
#include "engine/component.hpp"

namespace tw::engine::animation_fakes {

inline std::shared_ptr<const AnimationClip> Clip(std::string name, float length,
                                                 std::vector<AnimationTrack> tracks = {},
                                                 bool loop = false) {
  // The clip's fields take loop before tracks, the reverse of the parameters, so keep this order
  // when editing. The result is const and shared, so many players can use one clip.
  return std::make_shared<const AnimationClip>(
      AnimationClip{std::move(name), length, loop, std::move(tracks)});
}

// The first key's ease shapes the whole stretch from 0 to length. The last key has no segment
// after it, so its ease is left out.
inline AnimationTrack Ramp(std::string path, AnimatedProperty property, float from, float to,
                           float length, Ease ease = Ease::Linear) {
  return {std::move(path), property, {{0, from, ease}, {length, to}}};
}

inline AnimationTrack Constant(std::string path, AnimatedProperty property, float value) {
  // With a single key the track reads the same value at every time.
  return {std::move(path), property, {{0, value}}};
}

// The three axes start at different values, so a write to the wrong one shows.
class FakePosition : public Component, public PositionTarget {
 public:
  Vec3 animatedPosition() const override { return value; }
  void SetAnimatedPosition(Vec3 p) override { value = p; }
  Vec3 value{1, 2, 3};
};

class FakeColor : public Component, public ColorTarget {
 public:
  Color animatedColor() const override { return value; }
  void SetAnimatedColor(Color c) override { value = c; }
  Color value{10, 20, 30, 40};
};

class FakeAlpha : public Component, public AlphaTarget {
 public:
  float animatedAlpha() const override { return value; }
  void SetAnimatedAlpha(float a) override { value = a; }
  float value = 0.5f;
};

}  // namespace tw::engine::animation_fakes
