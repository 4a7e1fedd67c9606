// The popup animator controller: two eased clips and the exit-time step to "Close".
#include "common/popup/popup_animation.hpp"

#include <string>

#include "common/popup/popup_behaviour.hpp"
#include "engine/object.hpp"

namespace tw::common {
namespace {

using engine::AnimatedProperty;
using engine::AnimationTrack;
using engine::Ease;

// Builds the single-layer controller that moves a popup between its closed and open looks. Each
// clip is a set of two-key ramps, one per animated property, and the closing clip runs the
// opening's values the other way. The third state has no clip: it is the resting place whose name
// PopupBehaviour watches for to hide the popup. AddPopupAnimator attaches the shared controller to
// a popup's root.
AnimationTrack Ramp(AnimatedProperty property, float from, float to, Ease ease) {
  return {
      .path = "", .property = property, .keys = {{0, from, ease}, {kPopupAnimationSeconds, to}}};
}

// Scale in x and y and the group's alpha between "closed" and "open"; `opening` picks the way.
std::shared_ptr<const engine::AnimationClip> PopupClip(std::string name, bool opening) {
  // Opening takes scale from 0.8 to 1 and alpha from 0 to 1 in 0.25 seconds; closing swaps both
  // pairs. The cubic eases mirror each other in time: halfway through the opening 0.875 of the way
  // is done, giving scale 0.8 + 0.2 * 0.875 = 0.975, and halfway through the closing 0.125 is
  // done, giving 1 - 0.2 * 0.125 = 0.975.
  float closed = kPopupClosedScale, open = 1;
  float scaleFrom = opening ? closed : open, scaleTo = opening ? open : closed;
  float alphaFrom = opening ? 0 : 1, alphaTo = opening ? 1 : 0;
  Ease ease = opening ? Ease::OutCubic : Ease::InCubic;
  return std::make_shared<const engine::AnimationClip>(
      engine::AnimationClip{.name = std::move(name),
                            .length = kPopupAnimationSeconds,
                            .loop = false,
                            .tracks = {Ramp(AnimatedProperty::ScaleX, scaleFrom, scaleTo, ease),
                                       Ramp(AnimatedProperty::ScaleY, scaleFrom, scaleTo, ease),
                                       Ramp(AnimatedProperty::Alpha, alphaFrom, alphaTo, ease)}});
}

// Exit time is a fraction of the state's length, so 1 means the step to "Close" comes once the
// closing clip has played through. The open state has no transition and stays current after its
// clip ends; leaving it, or leaving "Close", takes an explicit Play.
std::shared_ptr<const engine::AnimatorController> BuildPopupController() {
  return engine::AnimatorController::Build(
      {.layers = {
           {.name = "Base",
            .defaultState = std::string(kPopupOpenState),
            .states = {{.name = std::string(kPopupOpenState), .clip = PopupClip("PopupOpen", true)},
                       {.name = std::string(kPopupCloseState),
                        .clip = PopupClip("PopupClose", false)},
                       {.name = std::string(kPopupClosedState)}},
            .transitions = {{.from = std::string(kPopupCloseState),
                             .to = std::string(kPopupClosedState),
                             .hasExitTime = true,
                             .exitTime = 1}}}}});
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> PopupAnimatorController() {
  // A function-local static is initialised on the first call only, and later calls hand out the
  // same const controller, so it must hold nothing that belongs to one popup.
  static const std::shared_ptr<const engine::AnimatorController> controller =
      BuildPopupController();
  return controller;
}

engine::Animator& AddPopupAnimator(engine::Object& popupRoot) {
  auto& animator = popupRoot.AddComponent<engine::Animator>();
  animator.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  animator.SetController(PopupAnimatorController());
  return animator;
}

}  // namespace tw::common
