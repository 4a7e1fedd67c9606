// A group over a part of the UI: its alpha fades everything beneath it, and when it is not
// interactable no control beneath it reacts (they still block the pointer when they block
// raycasts).
#pragma once

#include "engine/component.hpp"

namespace tw::engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  // Whether every group from `object` up to its root lets controls react.
  static bool AllowsInteraction(const Object& object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace tw::engine::ui
