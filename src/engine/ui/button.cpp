// Button clicks and their press feedback.
#include "engine/ui/button.hpp"

#include "engine/object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"

namespace tw::engine::ui {

// Turns pointer events into clicks and matches the graphic's tint to the button's state. Pointer
// down and up only record the pressed flag; LateUpdate turns it into a colour, with the disabled
// look taking precedence over the pressed one.
bool Button::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(object());
}

Graphic* Button::targetGraphic() const {
  if (Graphic* set = target_.get()) return set;
  return object().GetComponent<Graphic>();
}

void Button::Click() {
  if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  UiSystem::Of(world()).onButtonTapped().Invoke();
  Click();
}

void Button::LateUpdate() {
  Graphic* graphic = targetGraphic();
  if (!graphic) return;
  bool usable = IsInteractable();
  graphic->SetTint(!usable ? colors_.disabled : pressed_ ? colors_.pressed : colors_.normal);
}

// Drops a press in progress; otherwise the flag would outlast the disabling and tint the button as
// pressed when it returns.
void Button::OnDisable() { pressed_ = false; }

}  // namespace tw::engine::ui
