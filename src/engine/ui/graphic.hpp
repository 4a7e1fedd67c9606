// What every drawn UI element shares: a colour with alpha, whether it catches the pointer, and a
// tint that controls (buttons) set to show their state.
#pragma once

#include <optional>

#include "engine/component.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/draw_types.hpp"
#include "engine/ui/rect_transform.hpp"

namespace tw::engine {
class RenderContext;
}

namespace tw::engine::ui {

// What a graphic needs to draw itself in the frame's UI pass.
struct UiDrawContext {
  DrawList& list;
  RenderContext& render;
  DrawOrder order;
  float alpha = 1;         // the product of the canvas groups above
  float screenHeight = 0;  // to turn bottom-left screen rectangles into draw-list ones
  std::optional<Rect> clip;  // the masks above, as a draw-list rectangle

  // A screen rectangle (pixels, origin bottom-left) as the draw list wants it (origin top-left).
  Rect ToDrawRect(const LocalRect& screen) const {
    return {screen.min.x, screenHeight - screen.min.y - screen.size.y, screen.size.x,
            screen.size.y};
  }
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  // Multiplied into the colour when drawn; a button sets it for its pressed and disabled looks.
  void SetTint(Color tint) { tint_ = tint; }

  void Awake() override;

  RectTransform& rectTransform() const { return *object().GetComponent<RectTransform>(); }
  virtual void Draw(UiDrawContext& context) = 0;

 protected:
  // The colour to draw with: colour × tint, alpha × the groups' alpha.
  Color DrawColor(const UiDrawContext& context) const;

 private:
  Color color_{255, 255, 255, 255};
  Color tint_{255, 255, 255, 255};
  bool raycastTarget_ = true;
};

}  // namespace tw::engine::ui
