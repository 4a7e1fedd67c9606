// Sizes the HUD strip and the cards row to the screen bands above and below the board, so that
// neither covers the board on any screen shape and both follow a resized window.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class BoardMarginsLayout : public engine::Component {
  TW_REGISTER_CLASS(BoardMarginsLayout, engine::Component)

 public:
  // The world heights of the board's top and bottom edges.
  float boardTop = 0;
  float boardBottom = 0;
  // The camera that shows the board; the world's main camera when empty.
  engine::Ref<engine::Camera> camera;
  // The scaler of the canvas the two bands belong to (canvas units per screen pixel).
  engine::Ref<engine::ui::CanvasScaler> scaler;
  // Stretched over the canvas's width: one from the top of the screen down to the board, the
  // other from the bottom of the screen up to it.
  engine::Ref<engine::ui::RectTransform> aboveBoard;
  engine::Ref<engine::ui::RectTransform> belowBoard;

  // Lays the two bands out now, from the camera's current fit.
  void Apply();

 protected:
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }
};

}  // namespace tw::game
