// Cell reuse, placement and scrolling of the virtualised list.
#include "engine/ui/scroll_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/easing.hpp"
#include "engine/object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"

namespace tw::engine::ui {

// Covers the viewport with a small set of cells and moves them from item to item. Size, spacing,
// count and offset changes all end in LayoutCells, which works out the visible index range from
// offset_, retires cells outside it, fills the gaps from spare_ or the factory, and places every
// cell in range. ScrollTo with a duration only records an animation; Update advances it and then
// lays out. A drag or a new item count drops that animation.
void ScrollList::SetCellSize(float size) {
  cellSize_ = std::max(1.0f, size);
  LayoutCells();
}

void ScrollList::SetSpacing(float spacing) {
  spacing_ = std::max(0.0f, spacing);
  LayoutCells();
}

void ScrollList::SetItemCount(int count) {
  itemCount_ = std::max(0, count);
  for (auto& [index, cell] : cells_) spare_.push_back(cell);
  cells_.clear();
  animation_.reset();
  // Fewer items can shorten the range, so the old offset is brought back inside it before the
  // layout.
  offset_ = std::clamp(offset_, 0.0f, maxOffset());
  needsContent_ = true;
  LayoutCells();
}

void ScrollList::Refresh() {
  for (auto& [index, ref] : cells_)
    if (ScrollListCell* cell = ref.get()) cell->UpdateContent(index);
}

float ScrollList::viewportLength() const {
  auto* rect = object().GetComponent<RectTransform>();
  if (!rect) return 0;
  Vec2 size = rect->rect().size;
  return axis_ == ScrollAxis::Horizontal ? size.x : size.y;
}

float ScrollList::contentLength() const {
  if (itemCount_ == 0) return 0;
  // There is one gap fewer than there are cells: three cells of 100 with spacing 10 take 3 * 110 -
  // 10 = 320.
  return static_cast<float>(itemCount_) * stride() - spacing_;
}

// Zero when the content is shorter than the viewport, which pins the list to its start.
float ScrollList::maxOffset() const { return std::max(0.0f, contentLength() - viewportLength()); }

float ScrollList::OffsetFor(int index, float alignment) const {
  float start = static_cast<float>(std::clamp(index, 0, std::max(0, itemCount_ - 1))) * stride();
  // With cells of 100, no spacing, a viewport of 400 and 20 items, item 10 at 0.5 gives 1000 - 0.5
  // * 300 = 850, and its centre at 1050 lies 200 into the view. Items near the ends may miss their
  // alignment because of the clamp below.
  float offset = start - std::clamp(alignment, 0.0f, 1.0f) * (viewportLength() - cellSize_);
  return std::clamp(offset, 0.0f, maxOffset());
}

void ScrollList::SetScrollOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, maxOffset());
  LayoutCells();
}

float ScrollList::normalizedPosition() const {
  float range = maxOffset();
  return range > 0 ? offset_ / range : 0;
}

void ScrollList::SetNormalizedPosition(float position) {
  SetScrollOffset(std::clamp(position, 0.0f, 1.0f) * maxOffset());
}

void ScrollList::ScrollTo(int index, float duration, Ease ease, float alignment) {
  float target = OffsetFor(index, alignment);
  if (duration <= 0) {
    // SetScrollOffset leaves a running animation alone, so without this reset the next Update
    // would overwrite the jump.
    animation_.reset();
    SetScrollOffset(target);
    return;
  }
  // Starting from the current offset lets a new scroll take over from a running one without a
  // jump.
  animation_ = Animation{offset_, target, duration, 0, ease};
}

void ScrollList::JumpTo(int index, float alignment) { ScrollTo(index, 0, Ease::Linear, alignment); }

void ScrollList::Update() {
  if (animation_) {
    Animation& a = *animation_;
    a.elapsed += world().time().unscaledDeltaTime();
    // The duration is above zero here, as ScrollTo handles the rest itself. The cap stops a long
    // frame from running past the end of the ease.
    float t = std::min(1.0f, a.elapsed / a.duration);
    offset_ = a.from + (a.to - a.from) * Evaluate(a.ease, t);
    if (t >= 1) animation_.reset();
  }
  LayoutCells();
}

void ScrollList::OnBeginDrag(const PointerEventData&) { animation_.reset(); }

void ScrollList::OnDrag(const PointerEventData& data) {
  // The content follows the finger: dragging up (or left) shows later items.
  float scale = std::abs(axis_ == ScrollAxis::Horizontal ? transform().lossyScale().x
                                                         : transform().lossyScale().y);
  // Dividing by the scale turns the pointer's movement into list units, so 30 at scale 2 scrolls
  // by 15; a scale of zero has no such conversion.
  if (scale <= 0) return;
  float moved = axis_ == ScrollAxis::Horizontal ? -data.delta.x : data.delta.y;
  SetScrollOffset(offset_ + moved / scale);
}

void ScrollList::OnEndDrag(const PointerEventData&) {}

ScrollListCell* ScrollList::CellFor(int index) const {
  auto found = cells_.find(index);
  return found == cells_.end() ? nullptr : found->second.get();
}

// Spare references whose cell no longer exists are discarded along the way. InitializeCell runs
// just for a cell the factory made, not for a reused one. Null when there is neither a spare nor a
// factory.
ScrollListCell* ScrollList::TakeCell() {
  while (!spare_.empty()) {
    Ref<ScrollListCell> ref = spare_.back();
    spare_.pop_back();
    if (ScrollListCell* cell = ref.get()) return cell;
  }
  if (!factory_) return nullptr;
  ScrollListCell& cell = factory_(object());
  cell.InitializeCell();
  return &cell;
}

void ScrollList::LayoutCells() {
  float viewport = viewportLength();
  // This empty range stays when there are no items or no viewport: all cells are then retired and
  // none is taken.
  int first = 0, last = -1;
  if (itemCount_ > 0 && viewport > 0) {
    // Cells partly in view count: offset 250, stride 100 and viewport 400 give items 2 to 6. The
    // bounds also hold the range within the items if an ease overshoots, since Update does not
    // clamp the offset.
    first = std::max(0, static_cast<int>(std::floor(offset_ / stride())));
    last = std::min(itemCount_ - 1, static_cast<int>(std::floor((offset_ + viewport) / stride())));
  }
  // Cells out of view are kept, hidden, for the items that come into view.
  for (auto it = cells_.begin(); it != cells_.end();) {
    ScrollListCell* cell = it->second.get();
    if (cell && it->first >= first && it->first <= last) {
      ++it;
      continue;
    }
    // A cell that was destroyed elsewhere is just dropped from the map.
    if (cell) {
      cell->object().SetActive(false);
      spare_.push_back(it->second);
    }
    it = cells_.erase(it);
  }
  bool refresh = std::exchange(needsContent_, false);
  for (int index = first; index <= last; ++index) {
    ScrollListCell* cell = CellFor(index);
    bool fresh = !cell;
    if (fresh && !(cell = TakeCell())) return;
    if (fresh) {
      cells_[index] = Ref<ScrollListCell>(cell);
      // The index and the active state are set before UpdateContent, so the cell's override
      // already sees both.
      cell->index_ = index;
      cell->object().SetActive(true);
    }
    if (fresh || refresh) cell->UpdateContent(index);
    Place(*cell, index);
  }
}

void ScrollList::Place(ScrollListCell& cell, int index) {
  auto* viewportRect = object().GetComponent<RectTransform>();
  auto* cellRect = cell.object().GetComponent<RectTransform>();
  if (!viewportRect || !cellRect) return;
  LocalRect view = viewportRect->rect();
  // Distance from the viewport's start to the cell's centre: index 3, stride 110, offset 200 and
  // size 100 give 330 - 200 + 50 = 180. A vertical list subtracts it from the top edge, because y
  // grows upwards.
  float along = static_cast<float>(index) * stride() - offset_ + cellSize_ / 2;
  float viewport = viewportLength();
  Vec2 centre = view.min + view.size * 0.5f;
  Vec2 local = axis_ == ScrollAxis::Horizontal ? Vec2{view.min.x + along, centre.y}
                                               : Vec2{centre.x, view.max().y - along};
  // Cells are anchored at the viewport's centre, so the anchored position is the offset from it.
  cellRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  cellRect->SetPivot({0.5f, 0.5f});
  cellRect->SetAnchoredPosition(local - centre);
  cellRect->ApplyLayout();
  cell.UpdatePosition(viewport > 0 ? along / viewport : 0, local);
}

}  // namespace tw::engine::ui
