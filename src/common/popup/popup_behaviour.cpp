// Opening, closing and hiding of popups, driven by their animators.
#include "common/popup/popup_behaviour.hpp"

#include "engine/animation/animator.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"

namespace tw::common {

// Runs a popup through opening, closing and hiding, with the animator deciding when it disappears.
// OnClosePopup only blocks the controls and starts the animation; Update deactivates the object
// once the closed state is reached. isClosing_ stays set after that, until OnOpenPopup clears it.
void PopupBehaviour::Awake() { HandleCloseButtons(); }

void PopupBehaviour::Update() {
  if (MainAnimator && MainAnimator->CurrentStateName(0) == kPopupClosedState)
    object().SetActive(false);
}

void PopupBehaviour::OnOpenPopup(PopupArgs) {
  // A closing popup is still visible, so without the second test it could not be reopened midway.
  if (IsVisible() && !isClosing_) return;
  isClosing_ = false;
  SetEnabled(true);
  object().SetActive(true);
  SetActiveAsLastSibling();
  // Undoes the block that OnClosePopup put on the controls.
  HandleInteractivity(true);
  PlayAnim(kPopupOpenState);
}

void PopupBehaviour::OnClosePopup() {
  if (!IsVisible() || isClosing_) return;
  isClosing_ = true;
  HandleInteractivity(false);
  PlayAnim(kPopupCloseState);
}

void PopupBehaviour::HandleCloseButton(engine::ui::Button* button) {
  if (!button) return;
  // Clearing first keeps repeated wiring from stacking listeners.
  button->onClick().Clear();
  // The button may outlive the popup: the listener then does nothing.
  engine::Ref<PopupBehaviour> self(this);
  button->onClick().Add([self] {
    if (self) self->OnClosePopup();
  });
}

void PopupBehaviour::HandleInteractivity(bool value) {
  if (!_panelGroup) {
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    // An existing group is reused, and the result is cached for later calls.
    _panelGroup = group ? group : &object().AddComponent<engine::ui::CanvasGroup>();
  }
  _panelGroup->SetInteractable(value);
}

void PopupBehaviour::PlayAnim(std::string_view state) {
  if (!MainAnimator) UpdateAnimator();
  if (MainAnimator) MainAnimator->Play(state);
}

bool PopupBehaviour::IsPlayingAnim(std::string_view state) const {
  if (!MainAnimator) return false;
  engine::AnimatorStateInfo info = MainAnimator->CurrentStateInfo(0);
  // A state that has run to its end may still be current, so its name alone does not show that it
  // is playing: 0.5 counts, 1 does not.
  return info.name == state && info.normalizedTime < 1;
}

void PopupBehaviour::SetActiveAsLastSibling() { object().SetAsLastSibling(); }

void PopupBehaviour::HandleCloseButtons() {
  for (const auto& button : CloseButtons) HandleCloseButton(button.get());
}

void PopupBehaviour::UpdateAnimator() {
  MainAnimator = object().GetComponentInChildren<engine::Animator>();
}

}  // namespace tw::common
