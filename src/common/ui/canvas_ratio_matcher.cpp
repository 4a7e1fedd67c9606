// The aspect test of the canvas matcher.
#include "common/ui/canvas_ratio_matcher.hpp"

#include "engine/object.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/ui_system.hpp"

namespace tw::common {

void CanvasAspectMatcher::Awake() { Match(); }

void CanvasAspectMatcher::Match() {
  auto* scaler = object().GetComponent<engine::ui::CanvasScaler>();
  if (!scaler) return;
  engine::PixelSize screen = engine::ui::UiSystem::Of(world()).screenSize();
  engine::Vec2 reference = scaler->referenceResolution();
  // Both heights are divisors below. When either is zero or negative, the scaler keeps the match
  // it already had.
  if (screen.height <= 0 || reference.y <= 0) return;
  float screenAspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  float referenceAspect = reference.x / reference.y;
  // With a 1920x1080 reference (1.78), a 2560x1080 screen (2.37) gives 1 and a 1024x768 screen
  // (1.33) gives 0. Equal aspects also give 0.
  scaler->SetMatchWidthOrHeight(screenAspect > referenceAspect ? 1.0f : 0.0f);
}

}  // namespace tw::common
