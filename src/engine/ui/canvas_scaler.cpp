// The scale factor of a canvas for a screen size.
#include "engine/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

namespace tw::engine::ui {

float CanvasScaler::ScaleFactorFor(PixelSize screen) const {
  if (screen.width <= 0 || screen.height <= 0 || referenceResolution_.x <= 0 ||
      referenceResolution_.y <= 0)
    return 1;
  float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution_.x);
  float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution_.y);
  float weight = std::clamp(match_, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * weight);
}

}  // namespace tw::engine::ui
