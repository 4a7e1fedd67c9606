// The animator's state machines: time, transitions, and the values written to the bound targets.
#include "engine/animation/animator.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

// Runs one state machine per layer and writes the current clips to their targets. SetController
// sizes the parameter values and the layer runs to the controller's own lists, so indices taken
// from the controller serve for both. Entering a state resolves where its clip's tracks write;
// each Update then moves a layer's time on, follows the transitions that hold, and samples the
// clip through those bindings. Parameter values are shared between layers, and a layer without a
// state is passed over.
float NormalizedTime(const AnimatorController::State& state, float seconds) {
  float length = state.length();
  return length > 0 ? seconds / length : 1.0f;
}

}  // namespace

// Clearing the runs before the resize gives each layer a fresh state of -1, which
// EnterDefaultStates needs to act on it. A null controller leaves no layers, so Advance has
// nothing to loop over.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  layers_.clear();
  if (!controller_) return;
  // Only a Bool parameter can start set; a trigger starts unset whatever its default says.
  for (const auto& p : controller_->parameters())
    values_.push_back(p.type == AnimatorParameterType::Bool && p.defaultValue);
  layers_.resize(controller_->layers().size());
  if (isActiveAndEnabled()) EnterDefaultStates();
}

void Animator::OnEnable() { EnterDefaultStates(); }

void Animator::Update() {
  const Time& time = world().time();
  Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime()
                                                         : time.deltaTime());
}

void Animator::EnterDefaultStates() {
  if (!controller_) return;
  for (size_t i = 0; i < layers_.size(); ++i) {
    // A layer that already has a state keeps it, with its time, when the animator is enabled
    // again.
    if (layers_[i].state >= 0) continue;
    int layer = static_cast<int>(i);
    Enter(layer, controller_->layers()[i].defaultState, 0);
    Apply(layers_[i]);
  }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  auto index = controller_ ? controller_->FindState(layer, state) : std::nullopt;
  // FindState also rejects a layer out of range, so past this check both indices can be used
  // unchecked.
  if (!index) {
    log::Warning("Animator on \"{}\" has no state \"{}\" on layer {}", name(), state, layer);
    return;
  }
  const auto& target =
      controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(*index)];
  Enter(layer, *index, normalizedTime * target.length());
  Apply(layers_[static_cast<size_t>(layer)]);
}

// The state is set before CurrentState reads it. Old bindings go first because they point into the
// previous clip; a state without a clip ends with none, so its targets keep the values they last
// had.
void Animator::Enter(int layer, int state, float seconds) {
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  run.state = state;
  run.time = seconds;
  run.bindings.clear();
  run.clip = CurrentState(layer)->clip.get();
  if (run.clip) Bind(run, *run.clip);
}

void Animator::Advance(float seconds) {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].state < 0) continue;
    // Layers run in index order, each written before the next advances: where two write the same
    // channel, the later one wins.
    AdvanceLayer(static_cast<int>(i), seconds * speed);
    Apply(layers_[i]);
  }
}

// Each turn of the loop spends `seconds` in the current state, then either stops or enters the
// next state with what is left. A state just entered is tested in the same call, even with 0
// seconds left.
void Animator::AdvanceLayer(int layer, float seconds) {
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  // A chain of states of length 0 may pass on at once; a cycle of them must not spin forever.
  size_t hopsLeft = controller_->layers()[static_cast<size_t>(layer)].states.size();
  while (true) {
    const auto& state = *CurrentState(layer);
    float rate = state.speed;
    run.time += seconds * rate;
    const auto* transition = FindTransition(state, NormalizedTime(state, run.time));
    // With 2 states, two transitions may fire in one call; a third that holds waits for the next
    // call.
    if (!transition || hopsLeft-- == 0) return;
    // What lies beyond the exit time belongs to the next state.
    float overshoot = 0;
    // Dividing by the rate turns state time back into the animator's time. At rate 2, a 1 s state
    // with exit time 1 that goes from 0.9 to 1.1 hands on 0.1 / 2 = 0.05 s, which the next state
    // scales by its own speed.
    if (transition->hasExitTime) {
      float exitSeconds = transition->exitTime * state.length();
      if (rate > 0) overshoot = std::max(0.0f, run.time - exitSeconds) / rate;
      // The state is left showing its values at the exit point (a closing clip ends on its last
      // keys even when the next state animates nothing).
      run.time = std::min(run.time, exitSeconds);
    }
    Apply(run);
    // Done before the loop looks for another transition, so one trigger cannot fire two in a
    // chain. Layers advanced later in the frame find it unset too.
    ConsumeTriggers(*transition);
    Enter(layer, transition->to, 0);
    seconds = overshoot;
  }
}

// The first transition in list order that holds wins. One without conditions holds as soon as its
// exit time is reached, or at once if it has none.
const AnimatorController::Transition* Animator::FindTransition(
    const AnimatorController::State& state, float normalizedTime) const {
  for (const auto& transition : state.transitions) {
    if (transition.hasExitTime && normalizedTime < transition.exitTime) continue;
    bool holds = std::all_of(
        transition.conditions.begin(), transition.conditions.end(),
        [&](const AnimatorController::Condition& c) {
          bool value = values_[static_cast<size_t>(c.parameter)] != 0;
          bool trigger = controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
                         AnimatorParameterType::Trigger;
          // A trigger condition needs the trigger set and ignores `c.value`; a Bool must equal it.
          return trigger ? value : value == c.value;
        });
    if (holds) return &transition;
  }
  return nullptr;
}

void Animator::ConsumeTriggers(const AnimatorController::Transition& transition) {
  for (const auto& c : transition.conditions)
    if (controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
        AnimatorParameterType::Trigger)
      values_[static_cast<size_t>(c.parameter)] = 0;
}

// Paths are resolved once, on entry: a child added later is not animated until the state is
// entered again. A track without a target is skipped and the others still play.
void Animator::Bind(LayerRun& run, const AnimationClip& clip) {
  for (const auto& track : clip.tracks) {
    Object* target = FindByPath(object(), track.path);
    if (!target) continue;
    if (auto place = AnimatedTarget::Resolve(*target, GroupOf(track.property)))
      run.bindings.push_back({&track, *place, ChannelOf(track.property)});
  }
}

void Animator::Apply(const LayerRun& run) const {
  if (run.bindings.empty()) return;
  float clipTime = run.clip->SampleTime(run.time);
  for (const auto& binding : run.bindings) {
    // A target destroyed since the state began is skipped, never written through.
    if (!binding.target.alive()) continue;
    // The group is read afresh for each binding, so that writing one channel keeps those written
    // just before it.
    GroupValues values = binding.target.Read();
    values[static_cast<size_t>(binding.channel)] = binding.track->Evaluate(clipTime);
    binding.target.Write(values);
  }
}

// Null for a bad layer or one without a state. Enter and AdvanceLayer dereference the result
// unchecked, so they must be called only for a valid layer, and AdvanceLayer only once it has a
// state.
const AnimatorController::State* Animator::CurrentState(int layer) const {
  if (!ValidLayer(layer)) return nullptr;
  int state = layers_[static_cast<size_t>(layer)].state;
  if (state < 0) return nullptr;
  return &controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

bool Animator::ValidLayer(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size());
}

int Animator::ParameterIndex(std::string_view parameter) const {
  if (auto index = controller_ ? controller_->FindParameter(parameter) : std::nullopt)
    return *index;
  log::Warning("Animator on \"{}\" has no parameter \"{}\"", name(), parameter);
  return -1;
}

void Animator::SetBool(std::string_view parameter, bool value) {
  if (int i = ParameterIndex(parameter); i >= 0) values_[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view parameter) const {
  int i = ParameterIndex(parameter);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void Animator::SetTrigger(std::string_view parameter) { SetBool(parameter, true); }
void Animator::ResetTrigger(std::string_view parameter) { SetBool(parameter, false); }

// The view points into the controller's state, so it must not be kept beyond that controller.
std::string_view Animator::CurrentStateName(int layer) const {
  const auto* state = CurrentState(layer);
  return state ? std::string_view(state->name) : std::string_view{};
}

bool Animator::IsInState(std::string_view state, int layer) const {
  const auto* current = CurrentState(layer);
  return current && current->name == state;
}

AnimatorStateInfo Animator::CurrentStateInfo(int layer) const {
  const auto* state = CurrentState(layer);
  if (!state) return {};
  float seconds = layers_[static_cast<size_t>(layer)].time;
  return {state->name, NormalizedTime(*state, seconds), state->length()};
}

}  // namespace tw::engine
