// The animator: runs an animator controller's state machines on its object, one current state
// per layer, and writes the current clip's values to the object and its children every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animated_target.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace tw::engine {

enum class AnimatorUpdateMode {
  Normal,        // scaled frame time: follows the game's time scale
  UnscaledTime,  // real frame time: popups keep their pace whatever the battle's speed
};

struct AnimatorStateInfo {
  std::string name;
  // Time in the state over its length: grows past 1 once a clip has ended (or looped); a state
  // of length 0 reads 1 from the moment it is entered.
  float normalizedTime = 0;
  float length = 0;  // seconds
};

class Animator : public Component {
 public:
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Parameters take their defaults and every layer loses its state; an enabled animator enters
  // the default states at once.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Enters `state` at `normalizedTime`, restarting it when it is already the current one, and
  // writes its values at once. An unknown state or layer logs a warning and changes nothing.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

  void SetBool(std::string_view parameter, bool value);
  bool GetBool(std::string_view parameter) const;
  // A trigger stays set until a transition that needs it fires (and so consumes it) or it is
  // reset.
  void SetTrigger(std::string_view parameter);
  void ResetTrigger(std::string_view parameter);

  // "" when the layer has no current state.
  std::string_view CurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  AnimatorStateInfo CurrentStateInfo(int layer = 0) const;

  // Moves every layer on by `seconds` of the animator's clock (times `speed`), firing the
  // transitions met on the way, and writes the values; Update does this with the frame's time.
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // Where one track of the current clip writes.
  struct Binding {
    const AnimationTrack* track = nullptr;
    AnimatedTarget target;
    int channel = 0;
  };
  struct LayerRun {
    int state = -1;
    float time = 0;                       // seconds into the state
    const AnimationClip* clip = nullptr;  // kept alive by the controller
    std::vector<Binding> bindings;
  };

  const AnimatorController::State* CurrentState(int layer) const;
  void EnterDefaultStates();
  void Enter(int layer, int state, float seconds);
  void AdvanceLayer(int layer, float seconds);
  const AnimatorController::Transition* FindTransition(const AnimatorController::State& state,
                                                       float normalizedTime) const;
  void ConsumeTriggers(const AnimatorController::Transition& transition);
  void Bind(LayerRun& run, const AnimationClip& clip);
  void Apply(const LayerRun& run) const;
  bool ValidLayer(int layer) const;
  int ParameterIndex(std::string_view parameter) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<uint8_t> values_;  // by parameter index
  std::vector<LayerRun> layers_;
};

}  // namespace tw::engine
