// Placed next to a canvas scaler: on screens wider than the reference the canvas matches the
// screen's height, otherwise its width, so that the layout always fits.
#pragma once

#include "engine/component.hpp"

namespace tw::common {

class CanvasAspectMatcher : public engine::Component {
 public:
  void Awake() override;
  // Matches again, for a window that was resized.
  void Match();
};

}  // namespace tw::common
