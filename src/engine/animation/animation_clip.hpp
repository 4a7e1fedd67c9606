// Keyframed animation clips: curves of one float property each, on the animated object or on a
// child of it named by path.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/easing.hpp"

namespace tw::engine {

enum class AnimatedProperty {
  PositionX,
  PositionY,
  PositionZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  RotationZ,  // degrees
  ColorR,     // colour channels as 0..1
  ColorG,
  ColorB,
  ColorA,
  Alpha,  // a group's alpha (AlphaTarget)
};

struct Keyframe {
  float time = 0;  // seconds from the start of the clip
  float value = 0;
  Ease ease = Ease::Linear;  // shapes the way toward the next key
};

struct AnimationTrack {
  // Child path relative to the animated object, names joined by '/' ("Panel/Icon"); "" is the
  // animated object itself.
  std::string path{};
  AnimatedProperty property = AnimatedProperty::PositionX;
  std::vector<Keyframe> keys{};  // in time order

  // The value at `time`: the first key's value before it, the last key's after it; 0 with no keys.
  float Evaluate(float time) const;
};

struct AnimationClip {
  std::string name{};
  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks{};

  // The clip time that `seconds` of playing shows: wrapped into the clip when it loops, held
  // within [0, length] otherwise; 0 for a clip of no length.
  float SampleTime(float seconds) const;
};

}  // namespace tw::engine
