// Sprite renderers: where each lands on screen, drawn through the world's list of enabled ones.
#include "engine/render/sprite_renderer.hpp"

#include <cmath>

#include "engine/render/drawer_list.hpp"
#include "engine/transform.hpp"

namespace tw::engine {

namespace {
// Whether a rect of this size about `centre` (draw-list pixels), turned by `degrees`, touches
// the viewport. False for non-finite values too.
bool TouchesViewport(Vec2 centre, float width, float height, float degrees, PixelSize viewport) {
  float radians = degrees * kDegreesToRadians;
  float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
  float halfWidth = (width * c + height * s) / 2, halfHeight = (width * s + height * c) / 2;
  return centre.x + halfWidth >= 0 && centre.x - halfWidth <= static_cast<float>(viewport.width) &&
         centre.y + halfHeight >= 0 && centre.y - halfHeight <= static_cast<float>(viewport.height);
}
}  // namespace

void SpriteRenderer::Draw(const DrawTarget& target) {
  if (sprite_->empty() || color_.a == 0) return;
  const CameraView& camera = target.view;
  Transform::Pose pose = transform().worldPose();
  float pixelsPerUnit = camera.pixelsPerUnit;
  float width = size_.x * std::abs(pose.scale.x) * pixelsPerUnit;
  float height = size_.y * std::abs(pose.scale.y) * pixelsPerUnit;
  if (!(width >= 0.5f && height >= 0.5f)) return;  // less than a pixel, or not a number
  Vec2 screen = camera.WorldToScreenPoint(pose.position);
  Vec2 centre{screen.x, camera.ToDrawY(screen.y)};
  if (!TouchesViewport(centre, width, height, pose.rotation, camera.viewport)) return;

  if (layerVersion_ != target.layers.version()) {
    layerIndex_ = target.layers.IndexOf(sortingLayerName_);
    layerVersion_ = target.layers.version();
  }
  PixelSize pixels{static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
  TextureId texture = target.context.Svg(*sprite_, pixels);
  Rect rect{centre.x - width / 2, centre.y - height / 2, width, height};
  // The world turns counter-clockwise with y up; on screen that is clockwise with y down.
  target.list.Sprite(texture, rect, color_, -pose.rotation, {layerIndex_, sortingOrder_},
                     flipX_ != (pose.scale.x < 0));
}

void SpriteRenderer::SetSortingLayerName(std::string name) {
  sortingLayerName_ = std::move(name);
  layerVersion_ = UINT32_MAX;
}

void SpriteRenderer::OnEnable() { DrawerList<SpriteRenderer>::Enable(*this); }

void SpriteRenderer::OnDisable() { DrawerList<SpriteRenderer>::Disable(*this); }

}  // namespace tw::engine
