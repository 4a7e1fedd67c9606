// Evaluation of keyframed tracks.
#include "engine/animation/animation_clip.hpp"

#include <algorithm>

namespace tw::engine {

float AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& from = *(next - 1);
  const Keyframe& to = *next;
  float span = to.time - from.time;
  float progress = span > 0 ? (time - from.time) / span : 1;
  return from.value + (to.value - from.value) * engine::Evaluate(from.ease, progress);
}

}  // namespace tw::engine
