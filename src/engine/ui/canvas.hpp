// The root of a screen-space UI: its rectangle is the screen in canvas units, its scale turns
// canvas units into pixels; canvases draw above the world, in sorting order.
#pragma once

#include "engine/component.hpp"

namespace tw::engine::ui {

class RectTransform;

class Canvas : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Screen pixels per canvas unit, as of the last layout.
  float scaleFactor() const { return scaleFactor_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Sizes the canvas to the screen through its scaler (1 without one) and lays out every active
  // element beneath it.
  void Layout();

  RectTransform& rectTransform() const;

 private:
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
};

}  // namespace tw::engine::ui
