// An input action bound to one control of the touchscreen: it reports the control's changes
// through started, performed and canceled while it is enabled.
#pragma once

#include "engine/event.hpp"
#include "engine/math.hpp"

namespace tw::engine {

class Touchscreen;
class World;

enum class TouchControl {
  PrimaryPress,     // started when the primary touch goes down, canceled when it lifts
  PrimaryPosition,  // performed when the primary touch moves
};

// What a callback is told: the control's value when the action fired.
struct InputActionContext {
  Vec2 position;
};

class InputAction {
 public:
  explicit InputAction(TouchControl control) : control_(control) {}
  ~InputAction() { Disable(); }
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  TouchControl control() const { return control_; }
  bool enabled() const { return touchscreen_ != nullptr; }

  // Starts listening to the touchscreen of `world`; enabling an enabled action changes nothing.
  void Enable(World& world);
  void Disable();

  Event<const InputActionContext&> started;
  Event<const InputActionContext&> performed;
  Event<const InputActionContext&> canceled;

 private:
  void Raise(const Event<const InputActionContext&>& event) const;

  TouchControl control_;
  Touchscreen* touchscreen_ = nullptr;
  HandlerId first_ = 0;
  HandlerId second_ = 0;
};

}  // namespace tw::engine
