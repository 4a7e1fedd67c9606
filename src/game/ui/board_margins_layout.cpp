// The bands are measured in screen pixels through the camera, then turned into canvas units.
#include "game/ui/board_margins_layout.hpp"

#include <algorithm>

#include "engine/render/camera_fitter.hpp"
#include "engine/ui/ui_system.hpp"

namespace tw::game {
namespace {

// Anchored along the top or bottom edge of its parent, as wide as it, `height` tall.
void PlaceBand(engine::ui::RectTransform& band, float edge, float height) {
  band.SetAnchors({0, edge}, {1, edge});
  band.SetPivot({0.5f, edge});
  band.SetAnchoredPosition({0, 0});
  band.SetSizeDelta({0, std::max(height, 0.0f)});
}

}  // namespace

void BoardMarginsLayout::Apply() {
  engine::Camera* view = camera ? camera.get() : engine::Camera::Main(world());
  if (!view || !scaler) return;
  // The fitter runs in the same phase; fitting first keeps the bands in step with a resize.
  if (auto* fitter = view->GetComponent<engine::CameraFitter>()) fitter->Fit();
  engine::PixelSize screen = engine::ui::UiSystem::Of(world()).screenSize();
  float scale = scaler->ScaleFactorFor(screen);
  if (screen.height <= 0 || scale <= 0) return;
  float topPixels = view->WorldToScreenPoint({0, boardTop, 0}).y;
  float bottomPixels = view->WorldToScreenPoint({0, boardBottom, 0}).y;
  if (aboveBoard)
    PlaceBand(*aboveBoard, 1, (static_cast<float>(screen.height) - topPixels) / scale);
  if (belowBoard) PlaceBand(*belowBoard, 0, bottomPixels / scale);
}

}  // namespace tw::game
