// The base of every popup: opening on top with its opening animation, closing with its closing
// animation, hiding itself once the animator reaches "Close", and its close buttons.
#pragma once

#include <any>
#include <span>
#include <string_view>
#include <vector>

#include "common/type_module.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace tw::engine {
class Animator;
namespace ui {
class Button;
class CanvasGroup;
}  // namespace ui
}  // namespace tw::engine

namespace tw::common {

// The arguments a popup is opened with; the base ignores them.
using PopupArgs = std::span<const std::any>;

// The animator states a popup's controller provides on layer 0.
inline constexpr std::string_view kPopupOpenState = "PopupOpen";
inline constexpr std::string_view kPopupCloseState = "PopupClose";
inline constexpr std::string_view kPopupClosedState = "Close";

// Visible means enabled on an object active in the hierarchy; a closing popup is still visible
// (and not interactable) until its animator reaches "Close". Derived popups that override
// OnOpenPopup or OnClosePopup call the base first.
class PopupBehaviour : public engine::Component {
  TW_REGISTER_CLASS(PopupBehaviour)

 public:
  // Set when the popup is assembled; otherwise the first animator on the popup or below it,
  // found the first time an animation is played.
  engine::Ref<engine::Animator> MainAnimator;
  // Buttons that close this popup; empty entries are skipped.
  std::vector<engine::Ref<engine::ui::Button>> CloseButtons;
  // Whether the back key (Escape) closes this popup when it is on top. A popup that is the only
  // way on from where the player is (the battle's start and end-of-game popups) clears it.
  bool closedByBackKey = true;

  // From the start of a close until the next open, hidden or not.
  bool IsClosing() const { return isClosing_; }
  bool IsVisible() const { return isActiveAndEnabled(); }
  bool IsPlayingOpen() const { return IsPlayingAnim(kPopupOpenState); }
  bool IsPlayingClose() const { return IsPlayingAnim(kPopupCloseState); }

  // Shows the popup on top and plays its opening, unless it is already open (then nothing: it
  // keeps its place and does not replay). Reopens a closing popup.
  virtual void OnOpenPopup(PopupArgs args);
  // Starts the closing of a visible popup that is not closing yet; nothing otherwise.
  virtual void OnClosePopup();

  // The debug entry "Open Popup".
  void DebugOpenPopup() { OnOpenPopup({}); }

 protected:
  // Only derived popups exist.
  PopupBehaviour() = default;

  // Set-up when the popup's object is first activated: wires the close buttons.
  void Awake() override;
  // While visible: hides the popup once its animator has reached "Close".
  void Update() override;

  // Replaces every listener of the button with one that closes this popup.
  virtual void HandleCloseButton(engine::ui::Button* button);
  // Gates every control of the popup through its canvas group (added when there is none).
  virtual void HandleInteractivity(bool value);
  virtual void PlayAnim(std::string_view state);

  // The animator's layer 0 is in `state` and has not finished it.
  bool IsPlayingAnim(std::string_view state) const;

 private:
  void SetActiveAsLastSibling();
  void HandleCloseButtons();
  void UpdateAnimator();

  engine::Ref<engine::ui::CanvasGroup> _panelGroup;
  bool isClosing_ = false;
};

// A popup that needs nothing beyond the base behaviour.
class TemplatePopupBehaviour final : public PopupBehaviour {
  TW_REGISTER_CLASS(TemplatePopupBehaviour, PopupBehaviour)
};

}  // namespace tw::common
