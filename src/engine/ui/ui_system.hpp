// The UI of one world: its canvases, the layout pass, drawing in canvas and hierarchy order, and
// pointer events routed to the topmost element that takes them.
#pragma once

#include <optional>
#include <vector>

#include "engine/event.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/ref.hpp"
#include "engine/render/draw_types.hpp"
#include "engine/ui/pointer_handlers.hpp"

namespace tw::engine {
class Component;
class Object;
class World;
}  // namespace tw::engine

namespace tw::engine::ui {

class Canvas;

class UiSystem {
 public:
  explicit UiSystem(World& world);
  static UiSystem& Of(World& world);

  // The screen the canvases fill: the world's draw output, or what a test sets.
  PixelSize screenSize() const;
  void SetScreenSize(std::optional<PixelSize> size) { screenOverride_ = size; }

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  // Enabled canvases, lowest sorting order first (ties in the order they were enabled); the
  // storage is reused, so a steady frame sorts without allocating.
  const std::vector<Canvas*>& SortedCanvases() const;

  // The UI phase runs it each frame; tests may call it to see a layout at once.
  void Layout();
  // The Render phase runs it each frame, when the world draws.
  void Draw();

  // The element the pointer would hit at a screen point: the topmost active graphic that catches
  // the pointer and is not under a group that lets it through; null over no UI.
  Object* Raycast(Vec2 screenPoint) const;
  bool IsPointerOverUi(Vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }

  // Feeds one pointer event (the program's input phase does, from SDL). Every event is raised
  // on `onPointer` first, for the touch input of the board, and then routed to the UI: the
  // board's touch actions read the touchscreen ahead of the UI's clicks, so a release on a
  // button that closes a popup is still seen with the popup open.
  void HandlePointer(const PointerEvent& event);
  Event<const PointerEvent&>& onPointer() { return onPointer_; }
  // Raised when a tap clicks a button that is usable (not when code clicks it).
  Event<>& onButtonTapped() { return onButtonTapped_; }

  // How far a press moves before it becomes a drag, in pixels.
  float dragThreshold() const;

 private:
  struct Press {
    int pointerId = 0;
    Vec2 pressPosition;
    Vec2 lastPosition;
    Ref<Component> down;
    Ref<Component> click;
    Ref<Component> drag;
    bool dragging = false;
  };

  void EnsureHooks();
  void PointerDown(const PointerEvent& event);
  void PointerMove(const PointerEvent& event);
  void PointerUp(const PointerEvent& event, bool cancelled);
  PointerEventData DataFor(const Press& press, Vec2 position) const;

  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  mutable std::vector<Canvas*> sorted_;
  std::optional<PixelSize> screenOverride_;
  bool hooked_ = false;
  std::optional<Press> press_;
  Event<const PointerEvent&> onPointer_;
  Event<> onButtonTapped_;
};

}  // namespace tw::engine::ui
