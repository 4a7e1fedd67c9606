// Graph ownership and the node handles: each call finds its graph by id and does nothing when
// the graph is gone.
#include "engine/animation/animation_graph.hpp"

#include <utility>

#include "engine/animation/animation_graph_system.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"

namespace tw::engine {
namespace {

// A handle that was never attached to a graph has no system, so that is checked before the lookup.
GraphNodes* FindGraph(GraphId id) { return id.system ? id.system->Find(id) : nullptr; }

// Handles hold an index rather than a node pointer, and the node is looked up anew on each call,
// so adding nodes cannot leave a handle pointing at moved storage.
ClipPlayerNode* FindPlayer(GraphId id, uint32_t index) {
  GraphNodes* graph = FindGraph(id);
  return graph && index < graph->players.size() ? &graph->players[index] : nullptr;
}

MixerNode* FindMixer(GraphId id, uint32_t index) {
  GraphNodes* graph = FindGraph(id);
  return graph && index < graph->mixers.size() ? &graph->mixers[index] : nullptr;
}

// Null for a mixer that is gone as well as for an index outside its inputs: with two inputs, only
// 0 and 1 are accepted.
MixerInputSlot* FindInput(GraphId id, uint32_t mixer, int index) {
  MixerNode* node = FindMixer(id, mixer);
  if (!node || index < 0 || static_cast<size_t>(index) >= node->inputs().size()) return nullptr;
  return &node->inputs()[static_cast<size_t>(index)];
}

OutputNode* FindOutput(GraphId id, uint32_t index) {
  GraphNodes* graph = FindGraph(id);
  return graph && index < graph->outputs.size() ? &graph->outputs[index] : nullptr;
}

// Both source fields are set before Bind, which is handed the node with its new source. FindGraph
// can be dereferenced there because the output was just found in that graph.
void SetOutputSource(GraphId id, uint32_t output, OutputNode::Source kind, uint32_t source) {
  OutputNode* node = FindOutput(id, output);
  if (!node) return;
  node->sourceKind = kind;
  node->source = source;
  AnimationGraphSystem::Bind(*FindGraph(id), *node);
}

}  // namespace

// --- ClipPlayer ---

bool ClipPlayer::IsValid() const { return FindPlayer(graph_, index_) != nullptr; }

const AnimationClip* ClipPlayer::clip() const {
  auto* node = FindPlayer(graph_, index_);
  return node ? node->clip.get() : nullptr;
}

float ClipPlayer::time() const {
  auto* node = FindPlayer(graph_, index_);
  return node ? node->time : 0;
}

// The time is stored as given, neither wrapped nor held to the clip's length or the duration.
void ClipPlayer::SetTime(float seconds) {
  if (auto* node = FindPlayer(graph_, index_)) node->time = seconds;
}

float ClipPlayer::speed() const {
  auto* node = FindPlayer(graph_, index_);
  return node ? node->speed : 0;
}

void ClipPlayer::SetSpeed(float speed) {
  if (auto* node = FindPlayer(graph_, index_)) node->speed = speed;
}

// Only sets a flag; time and speed are kept, so Play carries on from the same place.
void ClipPlayer::Pause() {
  if (auto* node = FindPlayer(graph_, index_)) node->paused = true;
}

void ClipPlayer::Play() {
  if (auto* node = FindPlayer(graph_, index_)) node->paused = false;
}

bool ClipPlayer::IsPaused() const {
  auto* node = FindPlayer(graph_, index_);
  return node && node->paused;
}

void ClipPlayer::SetDuration(float seconds) {
  if (auto* node = FindPlayer(graph_, index_)) node->duration = seconds;
}

float ClipPlayer::duration() const {
  auto* node = FindPlayer(graph_, index_);
  return node ? node->duration : kNoDuration;
}

// Worked out from the current values on each call, not remembered: with a duration of 2, a time of
// 2 is done, and setting the time back to 1 makes it not done again. A handle without a node is
// never done.
bool ClipPlayer::IsDone() const {
  auto* node = FindPlayer(graph_, index_);
  return node && node->time >= node->duration;
}

// --- AnimationMixer ---

bool AnimationMixer::IsValid() const { return FindMixer(graph_, index_) != nullptr; }

int AnimationMixer::inputCount() const {
  auto* node = FindMixer(graph_, index_);
  return node ? static_cast<int>(node->inputs().size()) : 0;
}

void AnimationMixer::ConnectInput(int index, ClipPlayer player) {
  MixerInputSlot* input = FindInput(graph_, index_, index);
  if (!input) return;
  // The slot keeps only the player's index, so a player of another graph would silently select
  // whichever node has that number here.
  if (player.graph() != graph_ || !player.IsValid()) {
    log::Warning("A mixer input takes a player of its own graph only");
    return;
  }
  // Replaces whatever player was connected before; the slot's weight is left as it was.
  input->player = player.index();
  AnimationGraphSystem::ConnectionsChanged(*FindGraph(graph_));
}

// The weight survives the disconnect and applies to the next player connected to this input.
void AnimationMixer::DisconnectInput(int index) {
  MixerInputSlot* input = FindInput(graph_, index_, index);
  if (!input) return;
  input->player = kNoNode;
  AnimationGraphSystem::ConnectionsChanged(*FindGraph(graph_));
}

// A slot with no player and a slot that does not exist both give an empty handle, whose IsValid is
// false.
ClipPlayer AnimationMixer::GetInput(int index) const {
  MixerInputSlot* input = FindInput(graph_, index_, index);
  if (!input || input->player == kNoNode) return {};
  return {graph_, input->player};
}

// Stores the weight as given: it is not clamped, and the other inputs are not adjusted to keep a
// sum. The connections stay the same, so ConnectionsChanged is not called.
void AnimationMixer::SetInputWeight(int index, float weight) {
  if (MixerInputSlot* input = FindInput(graph_, index_, index)) input->weight = weight;
}

float AnimationMixer::GetInputWeight(int index) const {
  MixerInputSlot* input = FindInput(graph_, index_, index);
  return input ? input->weight : 0;
}

// --- AnimationOutput ---

bool AnimationOutput::IsValid() const { return FindOutput(graph_, index_) != nullptr; }

// The view points into the node's own string, so copy it if it has to outlive the output.
std::string_view AnimationOutput::name() const {
  auto* node = FindOutput(graph_, index_);
  return node ? std::string_view(node->name) : std::string_view{};
}

Object* AnimationOutput::drivenObject() const {
  auto* node = FindOutput(graph_, index_);
  return node ? node->driven.get() : nullptr;
}

// A player that is invalid or from another graph is ignored without a log entry, and the output
// keeps its earlier source.
void AnimationOutput::SetSource(ClipPlayer player) {
  if (player.graph() != graph_ || !player.IsValid()) return;
  SetOutputSource(graph_, index_, OutputNode::Source::Player, player.index());
}

void AnimationOutput::SetSource(AnimationMixer mixer) {
  if (mixer.graph() != graph_ || !mixer.IsValid()) return;
  SetOutputSource(graph_, index_, OutputNode::Source::Mixer, mixer.index());
}

// --- AnimationGraph ---

AnimationGraph::AnimationGraph(World& world) : id_(AnimationGraphSystem::Of(world).Create()) {}

AnimationGraph::~AnimationGraph() { Destroy(); }

// The source is left with an empty id, so its destructor releases nothing and the graph keeps a
// single owner.
AnimationGraph::AnimationGraph(AnimationGraph&& other) noexcept
    : id_(std::exchange(other.id_, {})) {}

AnimationGraph& AnimationGraph::operator=(AnimationGraph&& other) noexcept {
  if (this != &other) {
    // The graph held so far is released before the new id is taken; the check for self-assignment
    // keeps this from destroying the very graph being assigned.
    Destroy();
    id_ = std::exchange(other.id_, {});
  }
  return *this;
}

bool AnimationGraph::IsValid() const { return FindGraph(id_) != nullptr; }

// Clearing the id makes a second call do nothing. Handles given out earlier still carry the old id
// and find no graph from then on.
void AnimationGraph::Destroy() {
  if (id_.system) id_.system->Release(id_);
  id_ = {};
}

void AnimationGraph::Play() {
  if (id_.system) id_.system->Play(id_);
}

void AnimationGraph::Stop() {
  if (id_.system) id_.system->Stop(id_);
}

bool AnimationGraph::IsPlaying() const { return id_.system && id_.system->IsPlaying(id_); }

ClipPlayer AnimationGraph::CreateClipPlayer(std::shared_ptr<const AnimationClip> clip) {
  GraphNodes* graph = FindGraph(id_);
  if (!graph) return {};
  // An empty clip plays as one without tracks, so sampling never needs a check.
  if (!clip) clip = std::make_shared<const AnimationClip>();
  // The new node is the last one, so its index is the size minus one: the first player gets 0, the
  // second 1.
  graph->players.push_back({std::move(clip)});
  AnimationGraphSystem::ConnectionsChanged(*graph);
  return {id_, static_cast<uint32_t>(graph->players.size() - 1)};
}

AnimationMixer AnimationGraph::CreateMixer(int inputCount) {
  GraphNodes* graph = FindGraph(id_);
  if (!graph) return {};
  // A negative count becomes 0 before the cast, since -1 as size_t would ask for an enormous
  // number of inputs.
  graph->mixers.emplace_back().SetInputCount(static_cast<size_t>(std::max(0, inputCount)));
  return {id_, static_cast<uint32_t>(graph->mixers.size() - 1)};
}

// Adds the output without choosing a source, so Bind has not run for it yet; both CreateOutput
// overloads follow up with SetSource, which does that.
AnimationOutput AnimationGraph::AddOutput(std::string name, Object& driven) {
  GraphNodes* graph = FindGraph(id_);
  if (!graph) return {};
  OutputNode& output = graph->outputs.emplace_back();
  output.name = std::move(name);
  output.driven = &driven;
  return {id_, static_cast<uint32_t>(graph->outputs.size() - 1)};
}

AnimationOutput AnimationGraph::CreateOutput(std::string name, Object& driven, ClipPlayer source) {
  AnimationOutput output = AddOutput(std::move(name), driven);
  // If SetSource refuses the player, the output still exists and its handle is returned, so a
  // source can be set later.
  output.SetSource(source);
  return output;
}

AnimationOutput AnimationGraph::CreateOutput(std::string name, Object& driven,
                                             AnimationMixer source) {
  AnimationOutput output = AddOutput(std::move(name), driven);
  output.SetSource(source);
  return output;
}

}  // namespace tw::engine
