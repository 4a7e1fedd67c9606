// The popup animation every popup of the game uses: "PopupOpen" grows and fades it in,
// "PopupClose" shrinks and fades it out and then passes on to "Close", on unscaled time.
#pragma once

#include <memory>

#include "engine/animation/animator.hpp"

namespace tw::common {

inline constexpr float kPopupAnimationSeconds = 0.25f;
inline constexpr float kPopupClosedScale = 0.8f;

// Built once and shared by every popup's animator.
std::shared_ptr<const engine::AnimatorController> PopupAnimatorController();

// Adds the popup animator to a popup's root: the shared controller on unscaled time, so that
// the battle's play speed does not speed popups up.
engine::Animator& AddPopupAnimator(engine::Object& popupRoot);

}  // namespace tw::common
