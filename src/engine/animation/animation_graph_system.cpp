// The animation phase: players advance, then each output sums the weighted curves of the inputs
// that count and writes them over the rest values.
#include "engine/animation/animation_graph_system.hpp"

#include <algorithm>
#include <utility>

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::engine {

AnimationGraphSystem& AnimationGraphSystem::Of(World& world) {
  return world.services().Get<AnimationGraphSystem>([&world] {
    auto system = std::make_unique<AnimationGraphSystem>();
    // The hook goes with the world's hooks, before its services: it never outlives the system.
    world.AddPhaseHook(FramePhase::Animation,
                       [raw = system.get(), &world] { raw->Advance(world.time().deltaTime()); });
    return system;
  });
}

GraphId AnimationGraphSystem::Create() {
  uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  std::pmr::polymorphic_allocator<GraphNodes> allocator(&pool_);
  slots_[slot].nodes = NodesPtr(allocator.new_object<GraphNodes>(), GraphNodesDeleter{&pool_});
  return {this, slot, slots_[slot].generation};
}

void AnimationGraphSystem::Release(GraphId id) {
  if (!Find(id)) return;
  Stop(id);
  Slot& slot = slots_[id.slot];
  if (advancing_)
    releasedWhileAdvancing_.push_back(std::move(slot.nodes));
  else
    slot.nodes.reset();
  ++slot.generation;
  freeSlots_.push_back(id.slot);
}

GraphNodes* AnimationGraphSystem::Find(GraphId id) const {
  if (id.system != this || id.slot >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.slot];
  return slot.generation == id.generation ? slot.nodes.get() : nullptr;
}

void AnimationGraphSystem::Play(GraphId id) {
  GraphNodes* graph = Find(id);
  if (!graph || graph->playingIndex != kNoNode) return;
  graph->playingIndex = static_cast<uint32_t>(playing_.size());
  playing_.push_back(id.slot);
}

void AnimationGraphSystem::Stop(GraphId id) {
  GraphNodes* graph = Find(id);
  if (!graph || graph->playingIndex == kNoNode) return;
  uint32_t index = std::exchange(graph->playingIndex, kNoNode);
  if (advancing_) {
    // A hole, closed after the pass, so that the pass's indices hold.
    playing_[index] = kNoNode;
    playingHasHoles_ = true;
    return;
  }
  // Outside the pass the list has no holes: the last graph takes the place, so that ending
  // thousands of graphs in one frame stays linear.
  playing_[index] = playing_.back();
  playing_.pop_back();
  if (index < playing_.size()) slots_[playing_[index]].nodes->playingIndex = index;
}

bool AnimationGraphSystem::IsPlaying(GraphId id) const {
  GraphNodes* graph = Find(id);
  return graph && graph->playingIndex != kNoNode;
}

void AnimationGraphSystem::CloseHoles() {
  if (!playingHasHoles_) return;
  std::erase(playing_, kNoNode);
  for (size_t i = 0; i < playing_.size(); ++i)
    slots_[playing_[i]].nodes->playingIndex = static_cast<uint32_t>(i);
  playingHasHoles_ = false;
}

void AnimationGraphSystem::Advance(float seconds) {
  advancing_ = true;
  // Graphs that start playing during the pass wait for the next frame.
  size_t count = playing_.size();
  for (size_t i = 0; i < count; ++i) {
    if (playing_[i] == kNoNode) continue;
    GraphNodes& graph = *slots_[playing_[i]].nodes;
    AdvancePlayers(graph, seconds);
    // Index loop: a target written to may stop this graph; its outputs then wait.
    for (size_t o = 0; o < graph.outputs.size() && graph.playingIndex != kNoNode; ++o)
      Evaluate(graph, graph.outputs[o], sums_);
  }
  advancing_ = false;
  releasedWhileAdvancing_.clear();
  CloseHoles();
}

void AnimationGraphSystem::AdvancePlayers(GraphNodes& graph, float seconds) {
  for (auto& player : graph.players)
    if (!player.paused) player.time += seconds * player.speed;
}

void AnimationGraphSystem::ConnectionsChanged(GraphNodes& graph) {
  for (auto& output : graph.outputs) output.needsBinding = true;
}

void AnimationGraphSystem::Evaluate(GraphNodes& graph, OutputNode& output,
                                    std::vector<SinkSums>& sums) {
  if (!output.driven) return;
  if (output.needsBinding) Bind(graph, output);
  sums.assign(output.sinks.size(), {});
  if (output.sourceKind == OutputNode::Source::Player) {
    Accumulate(graph, output, output.source, 1, sums);
  } else if (output.sourceKind == OutputNode::Source::Mixer) {
    for (const auto& input : graph.mixers[output.source].inputs())
      if (input.player != kNoNode && input.weight > 0)
        Accumulate(graph, output, input.player, input.weight, sums);
  }
  WriteSinks(output, sums);
}

void AnimationGraphSystem::Accumulate(const GraphNodes& graph, const OutputNode& output,
                                      uint32_t player, float weight, std::vector<SinkSums>& sums) {
  const ClipPlayerNode& node = graph.players[player];
  float clipTime = node.clip->SampleTime(node.time);
  OutputNode::Range range = output.tracksOfPlayer[player];
  for (uint32_t i = range.first; i < range.first + range.count; ++i) {
    const BoundTrack& bound = output.tracks[i];
    SinkSums& sink = sums[bound.sink];
    sink.sum[bound.channel] += weight * bound.track->Evaluate(clipTime);
    sink.weight[bound.channel] += weight;
  }
}

void AnimationGraphSystem::WriteSinks(OutputNode& output, const std::vector<SinkSums>& sums) {
  // Bounded by both: a component written to may bind the output again, and its new sinks wait.
  for (size_t i = 0; i < output.sinks.size() && i < sums.size(); ++i) {
    OutputSink& sink = output.sinks[i];
    const SinkSums& added = sums[i];
    if (sink.animatedChannels == 0) continue;
    // The parts no playing clip moves (a walker's colour, the scale of its fall) cost nothing
    // once they are back at rest.
    bool weighed = std::ranges::any_of(added.weight, [](float w) { return w > 0; });
    if (!weighed && sink.atRest) continue;
    // Resolved once for the read and the write.
    Object* object = sink.target.live();
    if (!object) continue;
    sink.atRest = !weighed;
    GroupValues values = sink.target.Read(*object);
    bool changed = false;
    for (size_t c = 0; c < values.size(); ++c) {
      if (!(sink.animatedChannels & (1u << c))) continue;
      float restShare = 1 - std::min(added.weight[c], 1.0f);
      float value = added.sum[c] + restShare * sink.rest[c];
      changed |= value != values[c];
      values[c] = value;
    }
    // A value that holds still (a walker's scale, an opaque colour) is not written again, so
    // that what it drives is not marked as moved every frame.
    if (changed) sink.target.Write(*object, values);
  }
}

void AnimationGraphSystem::Bind(GraphNodes& graph, OutputNode& output) {
  output.needsBinding = false;
  Object* driven = output.driven.get();
  if (!driven) return;
  for (auto& sink : output.sinks) sink.animatedChannels = 0;
  output.tracks.clear();
  output.tracksOfPlayer.assign(graph.players.size(), {});
  if (output.sourceKind == OutputNode::Source::Player) {
    BindPlayer(graph, output, *driven, output.source);
  } else if (output.sourceKind == OutputNode::Source::Mixer) {
    for (const auto& input : graph.mixers[output.source].inputs())
      if (input.player != kNoNode) BindPlayer(graph, output, *driven, input.player);
  }
}

void AnimationGraphSystem::BindPlayer(const GraphNodes& graph, OutputNode& output, Object& driven,
                                      uint32_t player) {
  OutputNode::Range& range = output.tracksOfPlayer[player];
  if (range.count > 0) return;  // reached through another input as well
  range.first = static_cast<uint32_t>(output.tracks.size());
  for (const auto& track : graph.players[player].clip->tracks) {
    Object* target = FindByPath(driven, track.path);
    if (!target) continue;
    uint32_t sink = SinkFor(output, *target, GroupOf(track.property));
    if (sink == kNoNode) continue;
    auto channel = static_cast<uint8_t>(ChannelOf(track.property));
    output.sinks[sink].animatedChannels |= static_cast<uint8_t>(1u << channel);
    output.tracks.push_back({&track, sink, channel});
  }
  range.count = static_cast<uint32_t>(output.tracks.size()) - range.first;
}

uint32_t AnimationGraphSystem::SinkFor(OutputNode& output, Object& target, PropertyGroup group) {
  auto found = std::find_if(output.sinks.begin(), output.sinks.end(), [&](const OutputSink& s) {
    return s.target.group() == group && s.target.object() == &target;
  });
  if (found != output.sinks.end()) return static_cast<uint32_t>(found - output.sinks.begin());
  auto place = AnimatedTarget::Resolve(target, group);
  if (!place) return kNoNode;
  // The value it has now is what it returns to when its inputs weigh less than 1.
  output.sinks.push_back({*place, place->Read()});
  return static_cast<uint32_t>(output.sinks.size() - 1);
}

}  // namespace tw::engine
