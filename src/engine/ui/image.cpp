// Drawing UI images: art rasterised at the pixel size it is shown at, so it stays sharp.
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"
#include "engine/render/render_context.hpp"

namespace tw::engine::ui {
namespace {
// Draws an image as a flat rectangle, a nine-slice panel or a single sprite. Draw converts the
// screen rectangle to draw-list space, drops empty or fully transparent cases, then picks the
// path: no sprite name fills, a sliced type with a non-empty border goes to DrawSliced, and the
// rest rasterise at the target's rounded pixel size, at least 1 by 1.
PixelSize Pixels(float width, float height) {
  return {std::max(1, static_cast<int>(std::lround(width))),
          std::max(1, static_cast<int>(std::lround(height)))};
}

// The largest rectangle of the art's proportions inside `target`, centred.
Rect FitAspect(const Rect& target, PixelSize natural) {
  if (natural.width <= 0 || natural.height <= 0) return target;
  float aspect = static_cast<float>(natural.width) / static_cast<float>(natural.height);
  Rect fitted = target;
  // A 200 by 100 target with square art compares 2 with 1, so the width becomes 100 and x moves
  // right by 50.
  if (target.w / target.h > aspect) {
    fitted.w = target.h * aspect;
    fitted.x += (target.w - fitted.w) / 2;
  } else {
    fitted.h = target.w / aspect;
    fitted.y += (target.h - fitted.h) / 2;
  }
  return fitted;
}
}  // namespace

void Image::Draw(UiDrawContext& context) {
  Rect target = context.ToDrawRect(rectTransform().ScreenRect());
  if (target.w <= 0 || target.h <= 0) return;
  Color color = DrawColor(context);
  if (color.a == 0) return;
  if (sprite_.empty()) {
    context.list.FillRect(target, color, context.order);
    return;
  }
  if (type_ == ImageType::Sliced && !border_.empty()) {
    DrawSliced(context, target, color);
    return;
  }
  if (preserveAspect_) target = FitAspect(target, context.render.SvgNaturalSize(sprite_));
  TextureId texture = context.render.Svg(sprite_, Pixels(target.w, target.h));
  // The draw list's y axis points down, so the rotation changes sign.
  context.list.Sprite(texture, target, color, transform().rotation() * -1, context.order);
}

void Image::DrawSliced(UiDrawContext& context, const Rect& target, Color color) {
  PixelSize natural = context.render.SvgNaturalSize(sprite_);
  if (natural.width <= 0 || natural.height <= 0) natural = {1, 1};
  // The art is rasterised at the canvas's scale, so its borders keep their drawn thickness.
  float scale = std::abs(transform().lossyScale().x);
  if (scale <= 0) return;
  PixelSize size =
      Pixels(static_cast<float>(natural.width) * scale, static_cast<float>(natural.height) * scale);
  TextureId texture = context.render.Svg(sprite_, size);
  // Taken from the rounded texture size, not from scale: art 10 units wide at scale 1.26 becomes
  // 13 pixels, so the slice uses 1.3 pixels per unit.
  float perUnit = static_cast<float>(size.width) / static_cast<float>(natural.width);
  Insets slice{border_.left * perUnit, border_.top * perUnit, border_.right * perUnit,
               border_.bottom * perUnit};
  context.list.SlicedSprite(texture, target, color, slice, 1, context.order);
}

}  // namespace tw::engine::ui
