// Anchor and pivot arithmetic of UI rectangles.
#include "engine/ui/rect_transform.hpp"

#include "engine/object.hpp"

namespace tw::engine::ui {

// Works out UI rectangles from anchors, pivot, anchored position and size delta. rect() finds the
// size by recursing up the parents until a root or an object whose parent has no RectTransform.
// LocalPivotPosition places the pivot in the parent's rectangle, and ApplyLayout writes that to
// the Transform. ScreenRect reads the Transform's world pose, so a new anchored position shows
// there only after ApplyLayout, while a new size shows at once.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
}

void RectTransform::SetPivot(Vec2 pivot) { pivot_ = pivot; }

void RectTransform::SetAnchoredPosition3D(Vec3 position) { anchoredPosition_ = position; }

void RectTransform::SetSizeDelta(Vec2 size) { sizeDelta_ = size; }

void RectTransform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  pivot_ = {0.5f, 0.5f};
  anchoredPosition_ = {};
  sizeDelta_ = {};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  SetAnchors(anchor, anchor);
  // Sharing the point makes the position an offset between matching corners: anchor {1, 1} at
  // position zero puts the top-right corner on the parent's.
  pivot_ = anchor;
  SetAnchoredPosition(position);
  sizeDelta_ = size;
}

void RectTransform::SetRootSize(Vec2 size) {
  isRoot_ = true;
  rootSize_ = size;
}

const RectTransform* RectTransform::parentRect() const {
  Object* parent = object().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

LocalRect RectTransform::rect() const {
  Vec2 size = sizeDelta_;
  if (isRoot_) {
    size = rootSize_;
  } else if (const RectTransform* parent = parentRect()) {
    Vec2 parentSize = parent->rect().size;
    // Anchors 0 to 1 in a parent 300 wide with a size delta of -20 give 280; equal anchors add
    // nothing, leaving the delta as the size.
    size = size + Vec2{(anchorMax_.x - anchorMin_.x) * parentSize.x,
                       (anchorMax_.y - anchorMin_.y) * parentSize.y};
  }
  return {{-pivot_.x * size.x, -pivot_.y * size.y}, size};
}

Vec2 RectTransform::LocalPivotPosition() const {
  const RectTransform* parent = isRoot_ ? nullptr : parentRect();
  if (!parent) return anchoredPosition();
  LocalRect parentRect = parent->rect();
  Vec2 anchorLow{parentRect.min.x + anchorMin_.x * parentRect.size.x,
                 parentRect.min.y + anchorMin_.y * parentRect.size.y};
  Vec2 anchorHigh{parentRect.min.x + anchorMax_.x * parentRect.size.x,
                  parentRect.min.y + anchorMax_.y * parentRect.size.y};
  // The anchored position is measured from the point of the anchor area that the pivot marks.
  Vec2 reference{anchorLow.x + (anchorHigh.x - anchorLow.x) * pivot_.x,
                 anchorLow.y + (anchorHigh.y - anchorLow.y) * pivot_.y};
  return reference + anchoredPosition();
}

void RectTransform::ApplyLayout() {
  // A root's position is set by its canvas, not by anchors.
  if (isRoot_) return;
  Vec2 at = LocalPivotPosition();
  Vec3 position{at.x, at.y, anchoredPosition_.z};
  if (!(transform().localPosition() == position)) transform().SetLocalPosition(position);
}

LocalRect RectTransform::ScreenRect() const {
  LocalRect local = rect();
  Vec3 position = transform().position();
  Vec3 scale = transform().lossyScale();
  Vec2 min{position.x + local.min.x * scale.x, position.y + local.min.y * scale.y};
  Vec2 size{local.size.x * scale.x, local.size.y * scale.y};
  // A mirrored element still covers a rectangle with a positive size.
  if (size.x < 0) min.x += size.x, size.x = -size.x;
  // A height of -40 from y 100 becomes 40 from y 60, which Contains needs.
  if (size.y < 0) min.y += size.y, size.y = -size.y;
  return {min, size};
}

}  // namespace tw::engine::ui
