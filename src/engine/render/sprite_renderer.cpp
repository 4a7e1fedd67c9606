// Sprite renderers: the world's list of enabled ones and the Render-phase hook that draws them.
#include "engine/render/sprite_renderer.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace tw::engine {

// Disabling leaves a hole that the next frame closes in one pass, keeping the others in order.
struct SpriteRenderer::Registry {
  explicit Registry(World& world) {
    // The hook goes with the world's hooks, before its services: it never outlives the registry.
    world.AddPhaseHook(FramePhase::Render, [this, &world] { DrawAll(world); });
  }

  void Add(SpriteRenderer& renderer) {
    renderer.listIndex_ = static_cast<int>(enabled.size());
    enabled.push_back(&renderer);
  }

  void Remove(SpriteRenderer& renderer) {
    if (renderer.listIndex_ < 0) return;
    enabled[static_cast<size_t>(renderer.listIndex_)] = nullptr;
    renderer.listIndex_ = -1;
    hasHoles = true;
  }

  void CloseHoles() {
    if (!hasHoles) return;
    std::erase(enabled, nullptr);
    for (size_t i = 0; i < enabled.size(); ++i) enabled[i]->listIndex_ = static_cast<int>(i);
    hasHoles = false;
  }

  void DrawAll(World& world) {
    CloseHoles();
    RenderContext& context = RenderContext::Of(world);
    DrawList* list = context.list();
    Camera* camera = Camera::Main(world);
    if (!list || !camera || camera->pixelsPerUnit() <= 0) return;
    SortingLayers& layers = SortingLayers::Of(world);
    for (SpriteRenderer* renderer : enabled)
      if (!renderer->isDestroyed()) Draw(*renderer, *camera, context, layers, *list);
  }

  static void Draw(SpriteRenderer& renderer, const Camera& camera, RenderContext& context,
                   SortingLayers& layers, DrawList& list);

  std::vector<SpriteRenderer*> enabled;
  bool hasHoles = false;
};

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

void SpriteRenderer::Registry::Draw(SpriteRenderer& renderer, const Camera& camera,
                                    RenderContext& context, SortingLayers& layers, DrawList& list) {
  if (renderer.sprite_.empty() || renderer.color_.a == 0) return;
  Transform::Pose pose = renderer.transform().worldPose();
  float pixelsPerUnit = camera.pixelsPerUnit();
  float width = renderer.size_.x * std::abs(pose.scale.x) * pixelsPerUnit;
  float height = renderer.size_.y * std::abs(pose.scale.y) * pixelsPerUnit;
  if (!(width >= 0.5f && height >= 0.5f)) return;  // less than a pixel, or not a number
  Vec2 screen = camera.WorldToScreenPoint(pose.position);
  Vec2 centre{screen.x, camera.ToDrawY(screen.y)};
  if (!TouchesViewport(centre, width, height, pose.rotation, camera.viewportSize())) return;

  if (renderer.layerVersion_ != layers.version()) {
    renderer.layerIndex_ = layers.IndexOf(renderer.sortingLayerName_);
    renderer.layerVersion_ = layers.version();
  }
  PixelSize pixels{static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
  TextureId texture = context.Svg(renderer.sprite_, pixels);
  Rect rect{centre.x - width / 2, centre.y - height / 2, width, height};
  // The world turns counter-clockwise with y up; on screen that is clockwise with y down.
  list.Sprite(texture, rect, renderer.color_, -pose.rotation,
              {renderer.layerIndex_, renderer.sortingOrder_},
              renderer.flipX_ != (pose.scale.x < 0));
}

void SpriteRenderer::SetSortingLayerName(std::string name) {
  sortingLayerName_ = std::move(name);
  layerVersion_ = UINT32_MAX;
}

void SpriteRenderer::OnEnable() {
  World& owner = world();
  owner.services().Get<Registry>([&owner] { return std::make_unique<Registry>(owner); }).Add(*this);
}

void SpriteRenderer::OnDisable() {
  if (auto* registry = world().services().Find<Registry>()) registry->Remove(*this);
}

}  // namespace tw::engine
