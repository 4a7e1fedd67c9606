// Input actions on the touchscreen's controls.
#include "engine/input/input_action.hpp"

#include "engine/input/touchscreen.hpp"

namespace tw::engine {

void InputAction::Enable(World& world) {
  if (touchscreen_) return;
  touchscreen_ = &Touchscreen::Of(world);
  switch (control_) {
    case TouchControl::PrimaryPress:
      first_ = touchscreen_->pressStarted().Add([this] { Raise(started); });
      second_ = touchscreen_->pressEnded().Add([this] { Raise(canceled); });
      break;
    case TouchControl::PrimaryPosition:
      first_ = touchscreen_->moved().Add([this] { Raise(performed); });
      break;
  }
}

void InputAction::Disable() {
  if (!touchscreen_) return;
  // Handler ids are counted per event: each is removed from the event it was added to.
  if (control_ == TouchControl::PrimaryPress) {
    touchscreen_->pressStarted().Remove(first_);
    touchscreen_->pressEnded().Remove(second_);
  } else {
    touchscreen_->moved().Remove(first_);
  }
  touchscreen_ = nullptr;
  first_ = second_ = 0;
}

void InputAction::Raise(const Event<const InputActionContext&>& event) const {
  event.Invoke({touchscreen_->position()});
}

}  // namespace tw::engine
