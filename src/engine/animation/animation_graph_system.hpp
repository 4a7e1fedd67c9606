// The world's animation graphs: their storage by slot, the list of playing ones, and the pass of
// the frame's animation phase that advances and writes them. Engine-internal: code outside the
// animation folder uses animation_graph.hpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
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

// The nodes of every graph come from the system's pool (see GraphNodes), so their containers
// take its allocator, also when moved or copied into place.
using NodeAllocator = std::pmr::polymorphic_allocator<>;

struct MixerNode {
  using allocator_type = NodeAllocator;
  // A mixer of a few inputs keeps them in place: the pass reads them without another block.
  static constexpr size_t kInPlaceInputs = 4;

  explicit MixerNode(allocator_type allocator = {}) : spilled(allocator) {}
  MixerNode(const MixerNode& other, allocator_type allocator)
      : inPlace(other.inPlace), count(other.count), spilled(other.spilled, allocator) {}
  MixerNode(MixerNode&& other, allocator_type allocator)
      : inPlace(other.inPlace), count(other.count), spilled(std::move(other.spilled), allocator) {}
  MixerNode(const MixerNode&) = default;
  MixerNode(MixerNode&&) = default;
  MixerNode& operator=(const MixerNode&) = default;
  MixerNode& operator=(MixerNode&&) = default;

  std::span<MixerInputSlot> inputs() {
    return count <= kInPlaceInputs ? std::span(inPlace.data(), count) : std::span(spilled);
  }
  std::span<const MixerInputSlot> inputs() const {
    return count <= kInPlaceInputs ? std::span(inPlace.data(), count) : std::span(spilled);
  }
  // Once, when the mixer is made.
  void SetInputCount(size_t inputs) {
    count = inputs;
    if (inputs > kInPlaceInputs) spilled.resize(inputs);
  }

  std::array<MixerInputSlot, kInPlaceInputs> inPlace{};
  size_t count = 0;
  std::pmr::vector<MixerInputSlot> spilled;  // the inputs of a larger mixer
};

// One target group of an output. Kept small (what the pass sums lives apart, in SinkSums), so
// that an enemy's sinks take few cache lines.
struct OutputSink {
  AnimatedTarget target;
  GroupValues rest{};
  uint8_t animatedChannels = 0;  // bit per channel that some bound track animates
  // Written with its rest values while no input weighed on it: left alone until one does.
  bool atRest = false;
};

// What the inputs added to each value of a sink this frame, and their weights: scratch of the
// pass, one per sink of the output being evaluated.
struct SinkSums {
  GroupValues sum{};
  GroupValues weight{};
};

// A track of a player bound to the place where it writes.
struct BoundTrack {
  const AnimationTrack* track = nullptr;
  uint32_t sink = 0;
  uint8_t channel = 0;
};

struct OutputNode {
  enum class Source : uint8_t { None, Player, Mixer };
  using allocator_type = NodeAllocator;
  explicit OutputNode(allocator_type allocator = {})
      : sinks(allocator), tracks(allocator), tracksOfPlayer(allocator) {}
  OutputNode(const OutputNode& other, allocator_type allocator)
      : name(other.name),
        driven(other.driven),
        sourceKind(other.sourceKind),
        source(other.source),
        needsBinding(other.needsBinding),
        sinks(other.sinks, allocator),
        tracks(other.tracks, allocator),
        tracksOfPlayer(other.tracksOfPlayer, allocator) {}
  OutputNode(OutputNode&& other, allocator_type allocator)
      : name(std::move(other.name)),
        driven(std::move(other.driven)),
        sourceKind(other.sourceKind),
        source(other.source),
        needsBinding(other.needsBinding),
        sinks(std::move(other.sinks), allocator),
        tracks(std::move(other.tracks), allocator),
        tracksOfPlayer(std::move(other.tracksOfPlayer), allocator) {}
  OutputNode(const OutputNode&) = default;
  OutputNode(OutputNode&&) = default;
  OutputNode& operator=(const OutputNode&) = default;
  OutputNode& operator=(OutputNode&&) = default;

  std::string name{};
  Ref<Object> driven;
  Source sourceKind = Source::None;
  uint32_t source = kNoNode;
  bool needsBinding = true;  // the players it reaches have changed since it was last bound
  std::pmr::vector<OutputSink> sinks;
  std::pmr::vector<BoundTrack> tracks;
  // The bound tracks of each player of the graph, by player index: [first, first + count).
  struct Range {
    uint32_t first = 0;
    uint32_t count = 0;
  };
  std::pmr::vector<Range> tracksOfPlayer;
};

// A graph and the blocks its nodes point to are taken from the system's pool rather than the
// heap at large: the pass over thousands of graphs then reads a few dense regions in the order
// the graphs were made, instead of blocks scattered among everything else their objects own.
struct GraphNodes {
  using allocator_type = NodeAllocator;
  explicit GraphNodes(allocator_type allocator)
      : players(allocator), mixers(allocator), outputs(allocator) {}

  std::pmr::vector<ClipPlayerNode> players;
  std::pmr::vector<MixerNode> mixers;
  std::pmr::vector<OutputNode> outputs;
  // Position in the system's playing list while the graph plays.
  uint32_t playingIndex = kNoNode;
};

// Gives a graph's nodes back to the pool they came from.
struct GraphNodesDeleter {
  std::pmr::memory_resource* pool = nullptr;
  void operator()(GraphNodes* nodes) const {
    std::pmr::polymorphic_allocator<GraphNodes>(pool).delete_object(nodes);
  }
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
  using NodesPtr = std::unique_ptr<GraphNodes, GraphNodesDeleter>;

  struct Slot {
    NodesPtr nodes;
    uint32_t generation = 1;
  };

  static void AdvancePlayers(GraphNodes& graph, float seconds);
  static void Evaluate(GraphNodes& graph, OutputNode& output, std::vector<SinkSums>& sums);
  static void Accumulate(const GraphNodes& graph, const OutputNode& output, uint32_t player,
                         float weight, std::vector<SinkSums>& sums);
  static void BindPlayer(const GraphNodes& graph, OutputNode& output, Object& driven,
                         uint32_t player);
  static uint32_t SinkFor(OutputNode& output, Object& target, PropertyGroup group);
  static void WriteSinks(OutputNode& output, const std::vector<SinkSums>& sums);
  void CloseHoles();

  // First, so that it outlives every node it holds.
  std::pmr::unsynchronized_pool_resource pool_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> playing_;  // slot indices; kNoNode marks a graph stopped mid-pass
  std::vector<SinkSums> sums_;     // the pass's scratch, reused by every output
  bool advancing_ = false;
  bool playingHasHoles_ = false;
  // Graphs released while the pass runs are freed after it, so no pass reads freed nodes.
  std::vector<NodesPtr> releasedWhileAdvancing_;
};

}  // namespace tw::engine
