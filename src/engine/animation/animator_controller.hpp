// Animator controllers: parameters, layers of named states and the transitions between them.
// Written as plain definition structs (designated initialisers read well), then built once into
// an immutable controller that any number of animators share. Every member of a definition has an
// initialiser, so a designated initialiser may leave out whatever keeps its default.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.hpp"

namespace tw::engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameterDef {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultValue = false;  // a trigger starts unset whatever this says
};

// Holds when a bool parameter equals `value`, or when a trigger parameter is set.
struct AnimatorConditionDef {
  std::string parameter{};
  bool value = true;
};

struct AnimatorTransitionDef {
  std::string from{};
  std::string to{};
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of `from` at which the transition may fire
  std::vector<AnimatorConditionDef> conditions{};
};

struct AnimatorStateDef {
  std::string name{};
  std::shared_ptr<const AnimationClip> clip{};  // null: a state without animation, length 0
  float speed = 1;
};

struct AnimatorLayerDef {
  std::string name{};
  std::string defaultState{};  // "" = the first state
  std::vector<AnimatorStateDef> states{};
  std::vector<AnimatorTransitionDef> transitions{};
};

struct AnimatorControllerDef {
  std::vector<AnimatorParameterDef> parameters{};
  std::vector<AnimatorLayerDef> layers{};
};

class AnimatorController {
 public:
  struct Condition {
    int parameter;
    bool value;
  };
  struct Transition {
    int to;
    bool hasExitTime;
    float exitTime;
    std::vector<Condition> conditions;
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed;
    std::vector<Transition> transitions;  // in definition order; the first that holds fires

    float length() const { return clip ? clip->length : 0; }
  };
  struct Layer {
    std::string name;
    int defaultState;
    std::vector<State> states;
  };
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    bool defaultValue;
  };

  // Resolves every name; a transition or condition naming nothing, or a layer without states,
  // throws std::invalid_argument saying which.
  static std::shared_ptr<const AnimatorController> Build(const AnimatorControllerDef& definition);

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<Layer>& layers() const { return layers_; }
  std::optional<int> FindParameter(std::string_view name) const;
  std::optional<int> FindState(int layer, std::string_view name) const;

 private:
  AnimatorController() = default;
  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
};

}  // namespace tw::engine
