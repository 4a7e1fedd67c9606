// Building controllers: names resolved into indices once, so animators never look names up
// while they run.
#include "engine/animation/animator_controller.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace tw::engine {
namespace {

// Turns a controller definition, which refers to states and parameters by name, into one that
// refers to them by index. Build fills the parameters first, then each layer's states, then its
// default state and transitions, because each step looks names up in the lists before it. An
// unknown name throws, so no half-built controller is returned.
template <typename Items>
std::optional<int> IndexOf(const Items& items, std::string_view name) {
  // With duplicate names the first item is found.
  auto it =
      std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.name == name; });
  if (it == items.end()) return std::nullopt;
  return static_cast<int>(it - items.begin());
}

template <typename Items>
int RequireIndex(const Items& items, std::string_view name, std::string_view what,
                 std::string_view layer) {
  if (auto index = IndexOf(items, name)) return *index;
  throw std::invalid_argument(
      fmt::format("Animator layer \"{}\" names an unknown {} \"{}\"", layer, what, name));
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Build(
    const AnimatorControllerDef& definition) {
  std::shared_ptr<AnimatorController> built(new AnimatorController());
  for (const auto& p : definition.parameters)
    built->parameters_.push_back({p.name, p.type, p.defaultValue});
  for (const auto& layerDef : definition.layers) {
    // Without this check the default index 0 below could point at no state.
    if (layerDef.states.empty())
      throw std::invalid_argument(
          fmt::format("Animator layer \"{}\" has no states", layerDef.name));
    Layer& layer = built->layers_.emplace_back();
    layer.name = layerDef.name;
    // All states go in before any transition is resolved, so a transition may lead to a state
    // listed later.
    for (const auto& s : layerDef.states) layer.states.push_back({s.name, s.clip, s.speed, {}});
    layer.defaultState =
        layerDef.defaultState.empty()
            ? 0
            : RequireIndex(layer.states, layerDef.defaultState, "default state", layer.name);
    for (const auto& t : layerDef.transitions) {
      Transition transition{
          RequireIndex(layer.states, t.to, "state", layer.name), t.hasExitTime, t.exitTime, {}};
      for (const auto& c : t.conditions)
        transition.conditions.push_back(
            {RequireIndex(built->parameters_, c.parameter, "parameter", layer.name), c.value});
      int from = RequireIndex(layer.states, t.from, "state", layer.name);
      // Transitions keep the definition's order within their source state, and that order is their
      // priority when an animator looks for one that holds.
      layer.states[static_cast<size_t>(from)].transitions.push_back(std::move(transition));
    }
  }
  return built;
}

std::optional<int> AnimatorController::FindParameter(std::string_view name) const {
  return IndexOf(parameters_, name);
}

// A bad layer gives the same empty result as an unknown name; Animator::Play relies on this.
std::optional<int> AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return std::nullopt;
  return IndexOf(layers_[static_cast<size_t>(layer)].states, name);
}

}  // namespace tw::engine
