// Evaluation of keyframed tracks.
#include "engine/animation/animation_clip.hpp"

#include <algorithm>
#include <cmath>

namespace tw::engine {

float AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The checks above leave a time strictly between the first and last key, so next is neither
  // begin nor end and next - 1 exists. Where two keys share a time, the later one is the start
  // from that time on.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& from = *(next - 1);
  const Keyframe& to = *next;
  float span = to.time - from.time;
  float progress = span > 0 ? (time - from.time) / span : 1;
  // With linear easing, keys of 10 at 1 s and 20 at 3 s give progress 0.25 at 1.5 s, hence 12.5.
  return from.value + (to.value - from.value) * engine::Evaluate(from.ease, progress);
}

float AnimationClip::SampleTime(float seconds) const {
  if (length <= 0) return 0;
  if (!loop) return std::clamp(seconds, 0.0f, length);
  // fmod keeps the sign of seconds, so negative time needs the extra length: -0.5 s in a 2 s clip
  // becomes 1.5 s.
  float wrapped = std::fmod(seconds, length);
  return wrapped < 0 ? wrapped + length : wrapped;
}

}  // namespace tw::engine
