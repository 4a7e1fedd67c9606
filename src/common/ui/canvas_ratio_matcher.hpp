// Placed next to a canvas scaler: on screens wider than the reference the canvas matches the
// screen's height, otherwise its width, so that the layout always fits, also after the window
// was resized.
#pragma once

#include "engine/component.hpp"

namespace tw::common {

class CanvasAspectMatcher : public engine::Component {
 public:
  void Awake() override;
  // Matches again, for a window that was resized.
  void Match();

 protected:
  // Every frame, so that a window turned from tall to wide swaps the matched side.
  void Update() override { Match(); }
};

}  // namespace tw::common
