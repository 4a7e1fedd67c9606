// A virtualised scroll list: equally sized cells along one axis, of which only those in view
// exist; cells that scroll out are reused for the items that scroll in. Scrolls by drag, by an
// eased ScrollTo over a duration, or at once by JumpTo.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui/pointer_handlers.hpp"

namespace tw::engine {
enum class Ease;
}

namespace tw::engine::ui {

// The base of a list's cells.
class ScrollListCell : public Component {
 public:
  int index() const { return index_; }

  // Once, when the list makes the cell.
  virtual void InitializeCell() {}
  // Whenever the cell starts to show another item, and when the list is refreshed.
  virtual void UpdateContent(int index) { (void)index; }
  // After the list placed the cell: where its centre is along the viewport (0 at the start, 1
  // at the end) and its local position.
  virtual void UpdatePosition(float normalizedPosition, Vec2 localPosition) {
    (void)normalizedPosition;
    (void)localPosition;
  }

 private:
  friend class ScrollList;
  int index_ = -1;
};

enum class ScrollAxis { Horizontal, Vertical };

class ScrollList : public Component, public DragHandler {
 public:
  // Makes a new cell object under `parent` and returns its cell component.
  using CellFactory = std::function<ScrollListCell&(Object& parent)>;

  void SetCellFactory(CellFactory factory) { factory_ = std::move(factory); }
  ScrollAxis axis() const { return axis_; }
  void SetAxis(ScrollAxis axis) { axis_ = axis; }
  float cellSize() const { return cellSize_; }
  void SetCellSize(float size);
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing);

  int itemCount() const { return itemCount_; }
  // New items: every cell is given its item again; the scroll position is kept within range.
  void SetItemCount(int count);
  // Redraws the visible cells (UpdateContent on each).
  void Refresh();

  // Scrolls so that item `index` sits at `alignment` of the viewport (0 start, 0.5 centre, 1
  // end), over `duration` seconds of unscaled time with the given ease; a duration of 0 jumps.
  void ScrollTo(int index, float duration, Ease ease, float alignment);
  void JumpTo(int index, float alignment);
  bool scrolling() const { return animation_.has_value(); }

  // Distance scrolled from the start, in the list's units, and as 0..1 of the scrollable range.
  float scrollOffset() const { return offset_; }
  void SetScrollOffset(float offset);
  float normalizedPosition() const;
  void SetNormalizedPosition(float position);
  // The offset at which item `index` sits at `alignment`, within the scrollable range.
  float OffsetFor(int index, float alignment) const;

  // The cells that exist (in view or kept for reuse), for tests and tools.
  int cellCount() const { return static_cast<int>(cells_.size() + spare_.size()); }
  ScrollListCell* CellFor(int index) const;

  void Update() override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

  // Places the cells for the current offset; the list does it each frame, tests may call it.
  void LayoutCells();

 private:
  struct Animation {
    float from = 0;
    float to = 0;
    float duration = 0;
    float elapsed = 0;
    Ease ease;
  };

  float viewportLength() const;
  float contentLength() const;
  float maxOffset() const;
  float stride() const { return cellSize_ + spacing_; }
  ScrollListCell* TakeCell();
  void Place(ScrollListCell& cell, int index);

  CellFactory factory_;
  ScrollAxis axis_ = ScrollAxis::Vertical;
  float cellSize_ = 100;
  float spacing_ = 0;
  int itemCount_ = 0;
  float offset_ = 0;
  std::optional<Animation> animation_;
  std::map<int, Ref<ScrollListCell>> cells_;  // by item index
  std::vector<Ref<ScrollListCell>> spare_;
  bool needsContent_ = false;
};

}  // namespace tw::engine::ui
