// Colours of UI graphics.
#include "engine/ui/graphic.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"

namespace tw::engine::ui {
namespace {
// Multiplies a graphic's colour by its tint, channel by channel, and fades the alpha by the
// groups' alpha, clamped to 0..1.
uint8_t Multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }
}  // namespace

void Graphic::Awake() {
  // rectTransform() dereferences this component without a check, so one must exist before drawing.
  if (!object().GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}

Color Graphic::DrawColor(const UiDrawContext& context) const {
  float alpha = std::clamp(context.alpha, 0.0f, 1.0f);
  return {Multiply(color_.r, tint_.r), Multiply(color_.g, tint_.g), Multiply(color_.b, tint_.b),
          static_cast<uint8_t>(std::lround(Multiply(color_.a, tint_.a) * alpha))};
}

}  // namespace tw::engine::ui
