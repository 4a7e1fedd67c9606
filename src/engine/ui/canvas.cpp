// Canvas registration and layout.
#include "engine/ui/canvas.hpp"

#include "engine/object.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace tw::engine::ui {
namespace {
// Fits a canvas to the screen and positions the elements beneath it. Layout settles the scale
// factor and root size first, because the rectangles below derive from the root's. The recursion
// then places parents before children and leaves inactive subtrees as they were.
void LayoutSubtree(Object& object) {
  for (const auto& child : object.children()) {
    if (!child->activeSelf()) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) rect->ApplyLayout();
    LayoutSubtree(*child);
  }
}
}  // namespace

void Canvas::Awake() {
  if (!object().GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UiSystem::Of(world()).Register(*this); }

void Canvas::OnDisable() { UiSystem::Of(world()).Unregister(*this); }

RectTransform& Canvas::rectTransform() const { return *object().GetComponent<RectTransform>(); }

void Canvas::Layout() {
  PixelSize screen = UiSystem::Of(world()).screenSize();
  auto* scaler = object().GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFactorFor(screen) : 1.0f;
  RectTransform& rect = rectTransform();
  rect.SetPivot({0, 0});
  // A 1080 by 1920 screen at factor 2 gives a 540 by 960 root, which the local scale turns back
  // into pixels.
  rect.SetRootSize({static_cast<float>(screen.width) / scaleFactor_,
                    static_cast<float>(screen.height) / scaleFactor_});
  Vec3 scale{scaleFactor_, scaleFactor_, 1};
  // Written only when different, so an unchanged canvas leaves its Transform untouched.
  if (!(transform().localScale() == scale)) transform().SetLocalScale(scale);
  if (!(transform().localPosition() == Vec3{})) transform().SetLocalPosition({});
  LayoutSubtree(object());
}

}  // namespace tw::engine::ui
