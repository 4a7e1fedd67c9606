// The layout of a UI element inside its parent's rectangle: anchors, pivot, anchored position,
// size delta. The object's Transform keeps the scale and sibling order; the UI layout pass writes
// its local position from these, so parenting, Refs and change tracking serve the UI as they serve
// the board.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace tw::engine::ui {

// A rectangle in the local units of an element, the origin at its pivot, y up.
struct LocalRect {
  Vec2 min;
  Vec2 size;
  constexpr Vec2 max() const { return min + size; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  constexpr bool operator==(const LocalRect&) const = default;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return {anchoredPosition_.x, anchoredPosition_.y}; }
  Vec3 anchoredPosition3D() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }

  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchorMin(Vec2 min) { SetAnchors(min, anchorMax_); }
  void SetAnchorMax(Vec2 max) { SetAnchors(anchorMin_, max); }
  void SetPivot(Vec2 pivot);
  void SetAnchoredPosition(Vec2 position) {
    SetAnchoredPosition3D({position.x, position.y, anchoredPosition_.z});
  }
  void SetAnchoredPosition3D(Vec3 position);
  void SetSizeDelta(Vec2 size);

  // Stretches over the whole parent (anchors 0..1, no size delta, centred).
  void Stretch();
  // Anchored at one point of the parent (anchor and pivot both there) with a fixed size.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);

  // Its rectangle in its own units, from the parent's rectangle (computed on demand).
  LocalRect rect() const;
  // Where its pivot sits in the parent's local units (the origin at the parent's pivot).
  Vec2 LocalPivotPosition() const;

  // Writes the Transform's local position from the layout; the UI layout pass calls it top down.
  void ApplyLayout();

  // Screen rectangle in pixels, the origin at the bottom-left, from the world pose (rotation is
  // not applied to UI rectangles).
  LocalRect ScreenRect() const;
  // Whether a screen point (pixels, origin bottom-left) lies inside it.
  bool ContainsScreenPoint(Vec2 point) const { return ScreenRect().Contains(point); }

  // The canvas's own rectangle is given by the canvas, not by a parent.
  void SetRootSize(Vec2 size);

 private:
  const RectTransform* parentRect() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec3 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  bool isRoot_ = false;
  Vec2 rootSize_{};
};

}  // namespace tw::engine::ui
