// Canvas order, the UI passes of the frame, and pointer routing.
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/object.hpp"
#include "engine/render/render_context.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/world.hpp"

namespace tw::engine::ui {
namespace {
// Without a drawing output, the canvases fill a phone screen at the reference size.
constexpr PixelSize kDefaultScreen{1080, 1920};

// Works in draw coordinates, where y grows downward, and no clip above means `rect` comes back
// unchanged. Rectangles that don't meet give a zero size, not a negative one: x 0 width 100
// against x 150 width 50 has left 150 and right 100, so width 0.
Rect Intersect(const Rect& rect, const std::optional<Rect>& with) {
  if (!with) return rect;
  float left = std::max(rect.x, with->x), top = std::max(rect.y, with->y);
  float right = std::min(rect.x + rect.w, with->x + with->w);
  float bottom = std::min(rect.y + rect.h, with->y + with->h);
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// Draws an object's graphics, then its children in sibling order: later siblings on top.
void DrawSubtree(Object& object, UiDrawContext& context) {
  if (!object.activeSelf()) return;
  // The one context is passed by reference through the whole walk, so the alpha is put back at the
  // end; otherwise a group's fade would carry over to the siblings drawn next. Nested groups
  // multiply: 0.5 inside 0.5 draws at 0.25.
  float alphaAbove = context.alpha;
  if (auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled())
    context.alpha *= group->alpha();
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->enabled()) continue;
    graphic->Draw(context);
    ++context.order.order;
  }
  auto* mask = object.GetComponent<RectMask>();
  // The object's own graphics are already drawn by now, so its mask clips only its children.
  if (mask && mask->enabled() && object.GetComponent<RectTransform>()) {
    std::optional<Rect> clipAbove = context.clip;
    context.clip = Intersect(context.ToDrawRect(object.GetComponent<RectTransform>()->ScreenRect()),
                             clipAbove);
    // Clip changes take a number in the same order sequence as graphics, which places them after
    // what was drawn before and ahead of the children.
    context.list.Clip(context.clip, context.order);
    ++context.order.order;
    for (const auto& child : object.children()) DrawSubtree(*child, context);
    // Back to the clip of the masks above, which may be none, for the siblings that follow.
    context.clip = clipAbove;
    context.list.Clip(context.clip, context.order);
    ++context.order.order;
  } else {
    for (const auto& child : object.children()) DrawSubtree(*child, context);
  }
  context.alpha = alphaAbove;
}

// Tests the same conditions under which DrawSubtree clips, so the pointer and the picture agree.
// It only closes off the children; the object's own graphics are still tested.
bool MaskedOut(const Object& object, Vec2 point) {
  auto* mask = object.GetComponent<RectMask>();
  auto* rect = object.GetComponent<RectTransform>();
  return mask && mask->enabled() && rect && !rect->ContainsScreenPoint(point);
}

// The topmost hit beneath `object`: children last to first, then the object itself.
Object* RaycastSubtree(Object& object, Vec2 point) {
  if (!object.activeSelf()) return nullptr;
  // Drops the whole subtree, the object's own graphics included, and the search goes on with
  // whatever lies beneath.
  if (auto* group = object.GetComponent<CanvasGroup>();
      group && group->enabled() && !group->blocksRaycasts())
    return nullptr;
  const auto& children = object.children();
  if (!MaskedOut(object, point))
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      if (Object* hit = RaycastSubtree(**child, point)) return hit;
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->enabled() && graphic->raycastTarget() &&
        graphic->rectTransform().ContainsScreenPoint(point))
      return &object;
  }
  return nullptr;
}

// The first component from `object` up to the root that implements `Handler`.
template <typename Handler>
Component* FindHandler(Object* object) {
  // A null `object`, from a raycast that hit nothing, skips the loop and gives null. Disabled
  // components are passed over, so an ancestor may take the event instead.
  for (Object* at = object; at; at = at->parent())
    for (const auto& component : at->components())
      if (component->enabled() && dynamic_cast<Handler*>(component.get())) return component.get();
  return nullptr;
}

// The handler interfaces don't derive from Component, hence the dynamic cast. An empty ref gives
// null, which callers treat as nobody to tell.
template <typename Handler>
Handler* As(const Ref<Component>& ref) {
  Component* component = ref.get();
  return component ? dynamic_cast<Handler*>(component) : nullptr;
}
}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {}

UiSystem& UiSystem::Of(World& world) {
  return world.services().Get<UiSystem>([&world] { return std::make_unique<UiSystem>(world); });
}

PixelSize UiSystem::screenSize() const {
  if (screenOverride_) return *screenOverride_;
  if (DrawBackend* backend = RenderContext::Of(world_).backend()) {
    PixelSize size = backend->outputSize();
    // An output with no area is ignored, so the layout never works with a zero-sized screen from
    // the backend.
    if (size.width > 0 && size.height > 0) return size;
  }
  return kDefaultScreen;
}

void UiSystem::EnsureHooks() {
  // Canvases come and go, but the hooks must be added once, or each frame would lay out and draw
  // repeatedly. World::Step runs the UI phase after LateUpdate, so the layout includes that
  // frame's changes.
  if (hooked_) return;
  hooked_ = true;
  // The world outlives its services' use: the hooks die with the world, never before this.
  world_.AddPhaseHook(FramePhase::UI, [this] { Layout(); });
  world_.AddPhaseHook(FramePhase::Render, [this] { Draw(); });
}

void UiSystem::Register(Canvas& canvas) {
  EnsureHooks();
  canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const Ref<Canvas>& ref) { return ref.get() == &canvas; });
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() const {
  // The returned reference is this shared buffer, refilled by each call, so don't keep it across
  // another call.
  sorted_.clear();
  for (const Ref<Canvas>& ref : canvases_)
    if (Canvas* canvas = ref.get()) sorted_.push_back(canvas);
  // Insertion sort: stable, in place, and the list is short and nearly always sorted already.
  for (size_t i = 1; i < sorted_.size(); ++i)
    for (size_t j = i; j > 0 && sorted_[j]->sortingOrder() < sorted_[j - 1]->sortingOrder(); --j)
      std::swap(sorted_[j], sorted_[j - 1]);
  return sorted_;
}

void UiSystem::Layout() {
  for (Canvas* canvas : SortedCanvases()) canvas->Layout();
}

void UiSystem::Draw() {
  RenderContext& render = RenderContext::Of(world_);
  DrawList* list = render.list();
  if (!list) return;
  auto height = static_cast<float>(screenSize().height);
  for (Canvas* canvas : SortedCanvases()) {
    // Each canvas starts afresh at full alpha, with no clip and its order count at 0.
    UiDrawContext context{*list, render, {kUiDrawLayerBase + canvas->sortingOrder(), 0},
                          1,     height, std::nullopt};
    DrawSubtree(canvas->object(), context);
  }
}

Object* UiSystem::Raycast(Vec2 screenPoint) const {
  const std::vector<Canvas*>& sorted = SortedCanvases();
  // Reverse of the drawing order, so the canvas drawn last is asked first.
  for (auto canvas = sorted.rbegin(); canvas != sorted.rend(); ++canvas)
    if (Object* hit = RaycastSubtree((*canvas)->object(), screenPoint)) return hit;
  return nullptr;
}

// A 1920-pixel-tall screen gives 20 pixels; a 480-pixel one still gives 10, since the factor never
// drops below 1.
float UiSystem::dragThreshold() const {
  // Ten pixels of a 960-pixel-tall window, more on taller screens, so a finger's wobble stays a
  // tap.
  return 10.0f * std::max(1.0f, static_cast<float>(screenSize().height) / 960.0f);
}

void UiSystem::HandlePointer(const PointerEvent& event) {
  onPointer_.Invoke(event);
  switch (event.phase) {
    case PointerPhase::Down:
      PointerDown(event);
      break;
    case PointerPhase::Move:
      PointerMove(event);
      break;
    case PointerPhase::Up:
      PointerUp(event, false);
      break;
    case PointerPhase::Cancel:
      PointerUp(event, true);
      break;
  }
}

PointerEventData UiSystem::DataFor(const Press& press, Vec2 position) const {
  return {press.pointerId, position, press.pressPosition, position - press.lastPosition};
}

void UiSystem::PointerDown(const PointerEvent& event) {
  if (press_) return;  // one press at a time: a second finger is not a UI press
  // A press over no UI is still recorded, with empty refs, and holds the slot until its pointer is
  // released or cancelled. The three searches are separate, so a button in a list can take the
  // click while the list takes the drag.
  Object* hit = Raycast(event.position);
  Press press{event.pointerId, event.position, event.position, {}, {}, {}, false};
  press.down = Ref<Component>(FindHandler<PointerDownHandler>(hit));
  press.click = Ref<Component>(FindHandler<PointerClickHandler>(hit));
  press.drag = Ref<Component>(FindHandler<DragHandler>(hit));
  press_ = press;
  if (auto* handler = As<PointerDownHandler>(press_->down))
    handler->OnPointerDown(DataFor(*press_, event.position));
}

void UiSystem::PointerMove(const PointerEvent& event) {
  if (!press_ || press_->pointerId != event.pointerId) return;
  Press& press = *press_;
  PointerEventData data = DataFor(press, event.position);
  // Measured from where the press began, so slow movement adds up: with a threshold of 20, moves
  // of 12 and then 9 the same way start a drag at 21. That event reaches both OnBeginDrag and
  // OnDrag, with a delta of 9. Without a drag handler the press stays a possible click however far
  // it moves.
  if (!press.dragging && (event.position - press.pressPosition).Length() >= dragThreshold()) {
    if (auto* handler = As<DragHandler>(press.drag)) {
      press.dragging = true;
      handler->OnBeginDrag(data);
    }
  }
  if (press.dragging)
    if (auto* handler = As<DragHandler>(press.drag)) handler->OnDrag(data);
  press.lastPosition = event.position;
}

void UiSystem::PointerUp(const PointerEvent& event, bool cancelled) {
  if (!press_ || press_->pointerId != event.pointerId) return;
  // Copied and cleared before any handler runs, so a handler that feeds in another pointer event
  // finds no press in progress.
  Press press = *press_;
  press_.reset();
  PointerEventData data = DataFor(press, event.position);
  // Goes to the component that took the press, wherever the pointer is now.
  if (auto* handler = As<PointerUpHandler>(press.down)) handler->OnPointerUp(data);
  if (press.dragging) {
    // Sent on a cancel too, so a list that began a drag hears of its end.
    if (auto* handler = As<DragHandler>(press.drag)) handler->OnEndDrag(data);
    return;
  }
  if (cancelled) return;
  // The release is raycast again after OnPointerUp and must lead to the same click component.
  // Handlers are compared, not hit objects, so pressing a button's icon and releasing on its text
  // still clicks.
  auto* click = As<PointerClickHandler>(press.click);
  if (click && FindHandler<PointerClickHandler>(Raycast(event.position)) == press.click.get())
    click->OnPointerClick(data);
}

}  // namespace tw::engine::ui
