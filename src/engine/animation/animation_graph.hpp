// Animation graphs: clip players feeding a weighted mixer, and outputs that blend what their
// source plays onto a driven object. A graph belongs to one world and advances with its scaled
// frame time in the frame's animation phase (after Update and the timed steps, before
// LateUpdate), so weights and speeds set in Update show in the same frame.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animation_clip.hpp"

namespace tw::engine {

class AnimationGraphSystem;
class Object;
class World;

// Which graph a handle belongs to: a slot of the world's graph system and the slot's generation,
// so a handle of a destroyed graph reads as invalid instead of reaching a newer graph.
struct GraphId {
  AnimationGraphSystem* system = nullptr;
  uint32_t slot = 0;
  uint32_t generation = 0;

  bool operator==(const GraphId&) const = default;
};

// What every node handle is: its graph and its index among that graph's nodes of its kind. The
// graph makes them; every call checks both, so a handle of another or a destroyed graph is
// harmless.
class GraphNodeHandle {
 public:
  GraphNodeHandle() = default;
  GraphNodeHandle(GraphId graph, uint32_t index) : graph_(graph), index_(index) {}
  GraphId graph() const { return graph_; }
  uint32_t index() const { return index_; }
  bool operator==(const GraphNodeHandle&) const = default;

 protected:
  GraphId graph_;
  uint32_t index_ = 0;
};

// Plays one clip. Its time advances by frame time × speed while the graph plays and the player
// is not paused; a looping clip wraps when sampled and a non-looping one holds its end. Every
// call on an invalid handle does nothing and reads as a default.
class ClipPlayer : public GraphNodeHandle {
 public:
  using GraphNodeHandle::GraphNodeHandle;
  static constexpr float kNoDuration = std::numeric_limits<float>::infinity();

  bool IsValid() const;
  const AnimationClip* clip() const;

  float time() const;  // seconds played, not wrapped
  void SetTime(float seconds);
  float speed() const;
  void SetSpeed(float speed);
  // A paused player keeps its time, and its weight in a mixer still shows its pose.
  void Pause();
  void Play();
  bool IsPaused() const;
  // Done once the time reaches the duration; without one (kNoDuration) it is never done.
  void SetDuration(float seconds);
  float duration() const;
  bool IsDone() const;

  bool operator==(const ClipPlayer&) const = default;
};

// A fixed number of weighted inputs, each a clip player or none. Weights are used as given: the
// output sums the weighted values and fills what is missing to a weight of 1 with rest values.
class AnimationMixer : public GraphNodeHandle {
 public:
  using GraphNodeHandle::GraphNodeHandle;
  bool IsValid() const;
  int inputCount() const;

  // An index outside the inputs is ignored; a player of another graph is refused.
  void ConnectInput(int index, ClipPlayer player);
  void DisconnectInput(int index);
  ClipPlayer GetInput(int index) const;  // invalid when nothing is connected there
  void SetInputWeight(int index, float weight);
  float GetInputWeight(int index) const;

  bool operator==(const AnimationMixer&) const = default;
};

// Writes its source's blended curves onto the driven object and the children that the clips'
// paths name. The value every animated property had when it was first bound is its rest value:
// what a total weight below 1 falls back to. Once the driven object is destroyed the output
// writes nothing.
class AnimationOutput : public GraphNodeHandle {
 public:
  using GraphNodeHandle::GraphNodeHandle;
  bool IsValid() const;
  std::string_view name() const;
  Object* drivenObject() const;
  void SetSource(ClipPlayer player);
  void SetSource(AnimationMixer mixer);
};

// Owns one graph of a world: moving it moves the ownership; destroying it, or Destroy(),
// releases the graph and every node in it, and its handles read invalid from then on. A graph
// must not outlive its world. A new graph is stopped: nothing advances or is written until Play.
class AnimationGraph {
 public:
  AnimationGraph() = default;
  explicit AnimationGraph(World& world);
  ~AnimationGraph();
  AnimationGraph(AnimationGraph&& other) noexcept;
  AnimationGraph& operator=(AnimationGraph&& other) noexcept;
  AnimationGraph(const AnimationGraph&) = delete;
  AnimationGraph& operator=(const AnimationGraph&) = delete;

  bool IsValid() const;
  void Destroy();

  void Play();
  void Stop();
  bool IsPlaying() const;

  ClipPlayer CreateClipPlayer(std::shared_ptr<const AnimationClip> clip);
  AnimationMixer CreateMixer(int inputCount);
  // Binds the output to `driven` at once: targets are resolved and rest values captured now
  // (and again for players connected later, on the next frame).
  AnimationOutput CreateOutput(std::string name, Object& driven, ClipPlayer source);
  AnimationOutput CreateOutput(std::string name, Object& driven, AnimationMixer source);

 private:
  AnimationOutput AddOutput(std::string name, Object& driven);

  GraphId id_;
};

}  // namespace tw::engine
