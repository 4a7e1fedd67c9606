// The primary touch as one event for the board: down, move and up, each with where the touch
// is at that moment.
#pragma once

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/input/input_action.hpp"
#include "engine/math.hpp"

namespace tw::engine {

class TouchInteraction : public Component {
 public:
  enum class TouchPhase { Down = 0, Move = 1, Up = 2 };

  // Started and canceled mark the finger going down and up.
  InputAction TriggerInputAction{TouchControl::PrimaryPress};
  // Performed marks the finger moving.
  InputAction MoveInputAction{TouchControl::PrimaryPosition};

  Event<TouchPhase, Vec2> OnTouch;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Subscribes once; the subscriptions stay for the component's life (the actions go with it).
  void Start() override;

 private:
  void Raise(TouchPhase phase);
  // Read when the phase is raised, not taken from the action's callback.
  Vec2 currentTouchPosition() const;
};

}  // namespace tw::engine
