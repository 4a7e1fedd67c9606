// Touch phases from the two input actions.
#include "engine/input/touch_interaction.hpp"

#include "engine/input/touchscreen.hpp"
#include "engine/world.hpp"

namespace tw::engine {

void TouchInteraction::OnEnable() {
  TriggerInputAction.Enable(world());
  MoveInputAction.Enable(world());
}

void TouchInteraction::OnDisable() {
  TriggerInputAction.Disable();
  MoveInputAction.Disable();
}

// The handlers sit on the actions' own events, which Enable and Disable leave alone, so switching
// the component off and on needs no new subscription.
void TouchInteraction::Start() {
  TriggerInputAction.started.Add([this](const InputActionContext&) { Raise(TouchPhase::Down); });
  MoveInputAction.performed.Add([this](const InputActionContext&) { Raise(TouchPhase::Move); });
  TriggerInputAction.canceled.Add([this](const InputActionContext&) { Raise(TouchPhase::Up); });
}

// Touchscreen stores the new position before it invokes its events, so even Up carries the point
// where the touch ended.
void TouchInteraction::Raise(TouchPhase phase) { OnTouch.Invoke(phase, currentTouchPosition()); }

Vec2 TouchInteraction::currentTouchPosition() const { return Touchscreen::Of(world()).position(); }

}  // namespace tw::engine
