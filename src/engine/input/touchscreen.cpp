// The primary touch from pointer events.
#include "engine/input/touchscreen.hpp"

#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"

namespace tw::engine {

Touchscreen& Touchscreen::Of(World& world) {
  return world.services().Get<Touchscreen>([&world] {
    auto touchscreen = std::make_unique<Touchscreen>();
    // Services go last with the world, so both ends of this hook live as long as each other.
    ui::UiSystem::Of(world).onPointer().Add(
        [screen = touchscreen.get()](const PointerEvent& event) { screen->Feed(event); });
    return touchscreen;
  });
}

void Touchscreen::Feed(const PointerEvent& event) {
  switch (event.phase) {
    case PointerPhase::Down:
      if (pressed_) return;  // a second finger is not the primary touch
      pressed_ = true;
      pointerId_ = event.pointerId;
      position_ = event.position;
      pressStarted_.Invoke();
      break;
    case PointerPhase::Move:
      // A hovering mouse is no finger on the glass.
      if (!pressed_ || event.pointerId != pointerId_) return;
      position_ = event.position;
      moved_.Invoke();
      break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      if (!pressed_ || event.pointerId != pointerId_) return;
      pressed_ = false;
      position_ = event.position;
      pressEnded_.Invoke();
      break;
  }
}

}  // namespace tw::engine
