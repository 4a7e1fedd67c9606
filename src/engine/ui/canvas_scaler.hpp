// Scales a canvas with the screen: a reference resolution and a weight between matching the
// screen's width (0) and its height (1).
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/render/draw_types.hpp"

namespace tw::engine::ui {

class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 resolution) { referenceResolution_ = resolution; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = match; }

  // Canvas units are reference pixels: the factor that turns them into screen pixels. The two
  // ratios are blended in log space, so a screen twice as wide and half as tall scales by 1 at
  // an even match.
  float ScaleFactorFor(PixelSize screen) const;

 private:
  Vec2 referenceResolution_{1080, 1920};
  float match_ = 0;
};

}  // namespace tw::engine::ui
