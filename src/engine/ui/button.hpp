// A button: a click raises its listeners when it is interactable and no canvas group above it
// says otherwise; its graphic darkens while pressed and fades while it cannot be used.
#pragma once

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/ref.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_handlers.hpp"

namespace tw::engine::ui {

struct ButtonColors {
  Color normal{255, 255, 255, 255};
  Color pressed{200, 200, 200, 255};
  Color disabled{200, 200, 200, 128};
};

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
 public:
  // Listeners added by code; Clear() removes them all.
  Event<>& onClick() { return onClick_; }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Its own flag and every canvas group above it.
  bool IsInteractable() const;

  // The graphic it tints: the one on its own object unless set.
  void SetTargetGraphic(Graphic* graphic) { target_ = Ref<Graphic>(graphic); }
  Graphic* targetGraphic() const;
  void SetColors(ButtonColors colors) { colors_ = colors; }
  bool pressed() const { return pressed_; }

  // As if the player had clicked it: nothing when it is not interactable.
  void Click();

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  Event<> onClick_;
  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> target_;
  ButtonColors colors_;
};

}  // namespace tw::engine::ui
