// Camera conversions and the world's list of enabled cameras.
#include "engine/render/camera.hpp"

#include <algorithm>
#include <vector>

#include "engine/render/render_context.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {
// A world has few cameras; they are kept in the order they were enabled.
struct EnabledCameras {
  std::vector<Camera*> cameras;
};
}  // namespace

void Camera::SetOrthographicSize(float halfHeight) {
  // A view of no height would divide by zero; keep a sliver instead.
  orthographicSize_ = std::isfinite(halfHeight) ? std::max(halfHeight, 1e-4f) : orthographicSize_;
}

PixelSize Camera::viewportSize() const {
  if (viewportOverride_.width > 0 && viewportOverride_.height > 0) return viewportOverride_;
  DrawBackend* backend = RenderContext::Of(world()).backend();
  return backend ? backend->outputSize() : PixelSize{};
}

void Camera::SetViewportSize(PixelSize size) { viewportOverride_ = size; }

float Camera::pixelsPerUnit() const {
  return static_cast<float>(viewportSize().height) / (2 * orthographicSize_);
}

CameraView Camera::View() const {
  PixelSize viewport = viewportSize();
  return {viewport, static_cast<float>(viewport.height) / (2 * orthographicSize_),
          transform().position()};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const { return View().WorldToScreenPoint(world); }

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec3 centre = transform().position();
  float scale = pixelsPerUnit();
  if (scale <= 0) return {centre.x, centre.y, 0};
  PixelSize viewport = viewportSize();
  Vec2 offset{screen.x - viewport.width / 2.0f, screen.y - viewport.height / 2.0f};
  return {centre.x + offset.x / scale, centre.y + offset.y / scale, 0};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  Vec3 onPlane = ScreenToWorldPoint(screen);
  return {{onPlane.x, onPlane.y, transform().position().z}, {0, 0, 1}};
}

float Camera::ToDrawY(float screenY) const {
  return static_cast<float>(viewportSize().height) - screenY;
}

Camera* Camera::Main(World& world) {
  auto* enabled = world.services().Find<EnabledCameras>();
  if (!enabled) return nullptr;
  // One asked to go this frame is still listed until the end of the frame.
  auto found = std::ranges::find_if(enabled->cameras, [](Camera* c) { return !c->isDestroyed(); });
  return found != enabled->cameras.end() ? *found : nullptr;
}

void Camera::OnEnable() { world().services().Get<EnabledCameras>().cameras.push_back(this); }

void Camera::OnDisable() {
  if (auto* enabled = world().services().Find<EnabledCameras>()) std::erase(enabled->cameras, this);
}

}  // namespace tw::engine
