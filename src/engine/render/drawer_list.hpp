// A world's enabled drawers of one kind (sprite renderers, tilemaps) and the Render-phase hook
// that draws them in the order they were enabled.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/world.hpp"

namespace tw::engine {

// What a drawer draws with in one frame.
struct DrawTarget {
  const Camera& camera;
  CameraView view;  // the camera's, taken once for the frame
  RenderContext& context;
  SortingLayers& layers;
  DrawList& list;
};

// `Drawer` is a component with an `int drawerIndex_ = -1` (its place in the list while enabled)
// and a `void Draw(const DrawTarget&)`, both reachable from here (a friend declaration will do).
// Nothing draws without a draw list or a main camera that shows any pixel. Disabling leaves a hole
// that the next frame closes in one pass, keeping the others in order; a drawer asked to go this
// frame no longer draws.
template <typename Drawer>
class DrawerList {
 public:
  explicit DrawerList(World& world) {
    // The hook goes with the world's hooks, before its services: it never outlives the list.
    world.AddPhaseHook(FramePhase::Render, [this, &world] { DrawAll(world); });
  }

  static void Enable(Drawer& drawer) {
    World& world = drawer.world();
    world.services()
        .template Get<DrawerList>([&world] { return std::make_unique<DrawerList>(world); })
        .Add(drawer);
  }

  static void Disable(Drawer& drawer) {
    if (auto* list = drawer.world().services().template Find<DrawerList>()) list->Remove(drawer);
  }

 private:
  void Add(Drawer& drawer) {
    drawer.drawerIndex_ = static_cast<int>(enabled_.size());
    enabled_.push_back(&drawer);
  }

  void Remove(Drawer& drawer) {
    if (drawer.drawerIndex_ < 0) return;
    enabled_[static_cast<size_t>(drawer.drawerIndex_)] = nullptr;
    drawer.drawerIndex_ = -1;
    ++holes_;
  }

  // Closing the holes renumbers every drawer after the first one, which touches thousands of
  // them: it waits until the holes are a quarter of the list, so that it costs a constant per
  // drawer removed. The drawing skips holes; the order of the others is kept either way.
  void CloseHoles() {
    if (holes_ == 0 || holes_ * 4 < enabled_.size()) return;
    std::erase(enabled_, nullptr);
    for (size_t i = 0; i < enabled_.size(); ++i) enabled_[i]->drawerIndex_ = static_cast<int>(i);
    holes_ = 0;
  }

  void DrawAll(World& world) {
    CloseHoles();
    RenderContext& context = RenderContext::Of(world);
    DrawList* list = context.list();
    Camera* camera = Camera::Main(world);
    if (!list || !camera) return;
    DrawTarget target{*camera, camera->View(), context, SortingLayers::Of(world), *list};
    if (target.view.pixelsPerUnit <= 0) return;
    // By index: a drawer disabled while others draw leaves a hole, never a moved element.
    for (size_t i = 0; i < enabled_.size(); ++i) {
      PrefetchAhead(i);
      if (Drawer* drawer = enabled_[i]; drawer && !drawer->isDestroyed()) drawer->Draw(target);
    }
  }

  // Drawers and their objects lie scattered over the heap, and a frame reads each once: ask for
  // those a few places ahead while this one draws, so that their loads overlap instead of each
  // drawer waiting for its own. First the drawer, then (once it has arrived) its object, then
  // the object's parent, whose flags and transform the drawer reads too. Always inlined: as a
  // call of its own, the compiler finds it without effects and drops it.
  [[gnu::always_inline]] void PrefetchAhead(size_t i) const {
    constexpr size_t kDrawerAhead = 12, kObjectAhead = 8, kParentAhead = 4;
    size_t count = enabled_.size();
    if (i + kDrawerAhead < count) __builtin_prefetch(enabled_[i + kDrawerAhead]);
    if (i + kObjectAhead < count)
      if (const Drawer* drawer = enabled_[i + kObjectAhead]) Prefetch(drawer->object());
    if (i + kParentAhead < count)
      if (const Drawer* drawer = enabled_[i + kParentAhead])
        if (const Object* parent = drawer->object().parent()) Prefetch(*parent);
  }

  [[gnu::always_inline]] static void Prefetch(const Object& object) {
    __builtin_prefetch(&object);
    __builtin_prefetch(&object.transform());
  }

  std::vector<Drawer*> enabled_;
  size_t holes_ = 0;
};

}  // namespace tw::engine
