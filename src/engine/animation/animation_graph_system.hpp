// The world's animation graphs: their storage by slot, the list of playing ones, and the pass of
// the frame's animation phase that advances and writes them. Engine-internal: code outside the
// animation folder uses animation_graph.hpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animated_target.hpp"
#include "engine/animation/animation_graph.hpp"
#include "engine/ref.hpp"

namespace tw::engine {

struct ClipPlayerNode {
  std::shared_ptr<const AnimationClip> clip{};
  float time = 0;
  float speed = 1;
  float duration = ClipPlayer::kNoDuration;
  bool paused = false;
};

inline constexpr uint32_t kNoNode = UINT32_MAX;

struct MixerInputSlot {
  uint32_t player = kNoNode;
  float weight = 0;
};

struct MixerNode {
  std::vector<MixerInputSlot> inputs{};
};

// One target group of an output and what the inputs added to each of its values this frame.
struct OutputSink {
  AnimatedTarget target;
  GroupValues rest{};
  GroupValues sum{};
  GroupValues weight{};
  uint8_t animatedChannels = 0;  // bit per channel that some bound track animates
};

// A track of a player bound to the place where it writes.
struct BoundTrack {
  const AnimationTrack* track = nullptr;
  uint32_t sink = 0;
  uint8_t channel = 0;
};

struct OutputNode {
  enum class Source : uint8_t { None, Player, Mixer };

  std::string name{};
  Ref<Object> driven;
  Source sourceKind = Source::None;
  uint32_t source = kNoNode;
  bool needsBinding = true;  // the players it reaches have changed since it was last bound
  std::vector<OutputSink> sinks{};
  std::vector<BoundTrack> tracks{};
  // The bound tracks of each player of the graph, by player index: [first, first + count).
  struct Range {
    uint32_t first = 0;
    uint32_t count = 0;
  };
  std::vector<Range> tracksOfPlayer{};
};

struct GraphNodes {
  std::vector<ClipPlayerNode> players;
  std::vector<MixerNode> mixers;
  std::vector<OutputNode> outputs;
  // Position in the system's playing list while the graph plays.
  uint32_t playingIndex = kNoNode;
};

class AnimationGraphSystem {
 public:
  // The world's system, made with its frame hook on first use.
  static AnimationGraphSystem& Of(World& world);

  GraphId Create();
  void Release(GraphId id);
  // The graph's nodes, or null when the id is not of a live graph of this system.
  GraphNodes* Find(GraphId id) const;

  void Play(GraphId id);
  void Stop(GraphId id);
  bool IsPlaying(GraphId id) const;

  // Advances every playing graph by `seconds` and writes its outputs.
  void Advance(float seconds);

  // Marks the outputs of a graph for binding again: its connections have changed.
  static void ConnectionsChanged(GraphNodes& graph);
  // Binds an output now: resolves where its tracks write and captures new rest values.
  static void Bind(GraphNodes& graph, OutputNode& output);

 private:
  struct Slot {
    std::unique_ptr<GraphNodes> nodes;
    uint32_t generation = 1;
  };

  static void AdvancePlayers(GraphNodes& graph, float seconds);
  static void Evaluate(GraphNodes& graph, OutputNode& output);
  static void Accumulate(const GraphNodes& graph, OutputNode& output, uint32_t player,
                         float weight);
  static void BindPlayer(const GraphNodes& graph, OutputNode& output, Object& driven,
                         uint32_t player);
  static uint32_t SinkFor(OutputNode& output, Object& target, PropertyGroup group);
  static void WriteSinks(OutputNode& output);
  void PrefetchAhead(size_t index, size_t count) const;
  void CloseHoles();

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> playing_;  // slot indices; kNoNode marks a graph stopped mid-pass
  bool advancing_ = false;
  bool playingHasHoles_ = false;
  // Graphs released while the pass runs are freed after it, so no pass reads freed nodes.
  std::vector<std::unique_ptr<GraphNodes>> releasedWhileAdvancing_;
};

}  // namespace tw::engine
