// A world with a canvas on a recording backend, for the UI toolkit's tests.
#pragma once

#include <string>

#include "engine/object.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/null_draw_backend.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"

namespace tw::engine::ui::testing {

class UiFixture {
 public:
  explicit UiFixture(PixelSize screen = {1080, 1920}) : backend(screen) {
    canvasObject.AddComponent<CanvasScaler>();
    canvas = &canvasObject.AddComponent<Canvas>();
  }

  // A child of `parent` (the canvas when null) placed at an anchor point with a size.
  Object& Element(const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                  Object* parent = nullptr) {
    Object& element = (parent ? *parent : canvasObject).CreateChild(name);
    element.AddComponent<RectTransform>().Place(anchor, position, size);
    return element;
  }

  void Layout() { UiSystem::Of(world).Layout(); }
  UiSystem& ui() { return UiSystem::Of(world); }

  World world;
  NullDrawBackend backend;
  FramePresenter presenter{world, backend};
  Object& canvasObject = world.CreateObject("Canvas");
  Canvas* canvas = nullptr;
};

}  // namespace tw::engine::ui::testing
