// The virtualised scroll list: only cells in view exist and are reused, items land where the
// alignment says, and ScrollTo follows its ease over unscaled time.
#include "engine/ui/scroll_list.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/animation/easing.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace tw::engine::ui {
namespace {

// Keeps a history per cell, so tests can tell a reused cell from a new one: initialised once, but
// shown many items.
class CountingCell : public ScrollListCell {
 public:
  void InitializeCell() override { ++initialized; }
  void UpdateContent(int index) override { shown.push_back(index); }
  void UpdatePosition(float normalized, Vec2) override { position = normalized; }
  int initialized = 0;
  std::vector<int> shown;
  // Starts outside the range of places within the viewport, where 0.5 is the middle.
  float position = -1;
};

class ScrollListTest : public ::testing::Test {
 protected:
  ScrollListTest() {
    // A viewport 500 units tall showing cells of 100: five at a time.
    Object& viewport = ui.Element("List", {0.5f, 0.5f}, {0, 0}, {400, 500});
    viewport.AddComponent<Image>();
    viewport.AddComponent<RectMask>();
    list = &viewport.AddComponent<ScrollList>();
    // The list calls this whenever it needs another cell; each one is noted in made, in order of
    // creation. The lambda uses the fixture through this, which outlives the list because ui is
    // one of its members.
    list->SetCellFactory([this](Object& parent) -> ScrollListCell& {
      Object& cell = parent.CreateChild("Cell");
      cell.AddComponent<RectTransform>().SetSizeDelta({400, 100});
      cell.AddComponent<Image>();
      auto& counting = cell.AddComponent<CountingCell>();
      made.push_back(&counting);
      return counting;
    });
    // With frames of 0.05 s, a scroll of 0.4 s takes exactly eight steps.
    ui.world.time().SetFixedFrameTime(0.05f);
    // Comes after the factory, which is needed to make the cells; tests look for them straight
    // after this, with no step or layout between.
    list->SetItemCount(100);
  }

  // Asks for every item and gets null for those not on show. It collects the index the cell itself
  // reports, so a cell that still carried an old item would show up as a wrong number.
  std::set<int> VisibleIndices() const {
    std::set<int> indices;
    for (int i = 0; i < list->itemCount(); ++i)
      if (ScrollListCell* cell = list->CellFor(i)) indices.insert(cell->index());
    return indices;
  }

  testing::UiFixture ui;
  ScrollList* list = nullptr;
  std::vector<CountingCell*> made;
};

TEST_F(ScrollListTest, OnlyTheCellsInViewExistAndScrollingReusesThem) {
  // Six, although five fit: item 5 starts at 500, exactly on the far edge, and counts as in view.
  // At the other end, item 94 ends exactly at 9500 and does not.
  EXPECT_EQ(VisibleIndices(), (std::set<int>{0, 1, 2, 3, 4, 5}));
  int before = list->cellCount();
  // Steps of 37 stop the list at many places between items. The last one is 9472, so the end, 100
  // × 100 - 500 = 9500, is set separately.
  for (float offset = 0; offset <= 9500; offset += 37) list->SetScrollOffset(offset);
  list->SetScrollOffset(9500);
  EXPECT_LE(list->cellCount(), before + 1);
  EXPECT_EQ(VisibleIndices(), (std::set<int>{95, 96, 97, 98, 99}));
  // Reuse must not initialise a cell again, however many items it has gone through.
  for (CountingCell* cell : made) EXPECT_EQ(cell->initialized, 1);
  // A reused cell was given each new item it came to show.
  EXPECT_EQ(made[0]->shown.front(), 0);
  EXPECT_GT(made[0]->shown.size(), 1u);
}

TEST_F(ScrollListTest, NewItemsAreShownAgainAndTheOffsetStaysInRange) {
  list->SetScrollOffset(9500);
  list->SetItemCount(8);
  // Eight items are 800 long and the viewport takes 500, so the old offset of 9500 is pulled back
  // to 300, which leaves items 3 to 7 in view.
  EXPECT_FLOAT_EQ(list->scrollOffset(), 300);
  EXPECT_EQ(VisibleIndices(), (std::set<int>{3, 4, 5, 6, 7}));
  list->SetItemCount(0);
  EXPECT_TRUE(VisibleIndices().empty());
}

TEST_F(ScrollListTest, AlignmentPlacesTheItemAtTheStartCentreOrEnd) {
  struct Case {
    int index;
    float alignment;
    float offset;
  };
  // The offset is index × 100 less alignment × (500 - 100), held between 0 and 9500. Item 10 at
  // 0.5 gives 1000 - 200 = 800; item 0 at 0.5 would give -200 and stays at 0. Indices off either
  // end, 500 and -3, land at the ends instead of failing.
  for (Case c : {Case{10, 0, 1000}, Case{10, 0.5f, 800}, Case{10, 1, 600}, Case{0, 0.5f, 0},
                 Case{99, 0, 9500}, Case{500, 0.5f, 9500}, Case{-3, 0, 0}}) {
    list->JumpTo(c.index, c.alignment);
    EXPECT_FLOAT_EQ(list->scrollOffset(), c.offset) << c.index << " at " << c.alignment;
  }
  list->JumpTo(10, 0.5f);
  auto* centred = static_cast<CountingCell*>(list->CellFor(10));
  ASSERT_NE(centred, nullptr);
  // Item 10 has its middle at 1050, which is 250 into the viewport at offset 800, or half of its
  // 500.
  EXPECT_FLOAT_EQ(centred->position, 0.5f);
  EXPECT_FLOAT_EQ(list->normalizedPosition(), 800.0f / 9500);
}

TEST_F(ScrollListTest, ScrollToFollowsTheQuinticEaseOverUnscaledTime) {
  ui.world.time().SetTimeScale(0);  // a paused battle does not stop the list
  // Item 20 at alignment 0 means a target of 2000. The second frame is t = 0.25, where 16 × t^5 =
  // 1/64 gives only 31.25; the sixth, t = 0.75, is already at 1968.75.
  list->ScrollTo(20, 0.4f, Ease::InOutQuint, 0);
  std::vector<float> offsets;
  for (int frame = 0; frame < 8; ++frame) {
    ui.world.Step();
    offsets.push_back(list->scrollOffset());
  }
  // 0.05 s frames: t = 0.125, 0.25, …, 1; ease-in-out quint starts slow and ends slow.
  EXPECT_NEAR(offsets[1], 2000 * 16 * std::pow(0.25f, 5.0f), 0.01f);
  EXPECT_NEAR(offsets[3], 1000, 0.01f);
  EXPECT_NEAR(offsets[5], 2000 * (1 - std::pow(0.5f, 5.0f) / 2), 0.01f);
  // The last frame must land on the target itself, and the scroll then counts as over.
  EXPECT_FLOAT_EQ(offsets[7], 2000);
  EXPECT_FALSE(list->scrolling());
}

TEST_F(ScrollListTest, DraggingMovesTheListWithTheFingerAndStopsAScroll) {
  ui.Layout();
  // No step runs after this, so the offset is still 0 when the finger goes down; the press and
  // drag must end the scroll.
  list->ScrollTo(50, 1, Ease::Linear, 0);
  ui.ui().HandlePointer({PointerPhase::Down, {540, 960}});
  ui.ui().HandlePointer({PointerPhase::Move, {540, 1000}, 0, true});
  ui.ui().HandlePointer({PointerPhase::Move, {540, 1150}, 0, true});
  ui.ui().HandlePointer({PointerPhase::Up, {540, 1150}});
  EXPECT_FALSE(list->scrolling());
  // 1150 - 960 = 190: the part moved before the drag began is not lost. Moving the finger up
  // raises the offset.
  EXPECT_FLOAT_EQ(list->scrollOffset(), 190);  // the whole way the finger went
}

TEST_F(ScrollListTest, CellsOutsideTheViewportTakeNoTaps) {
  ui.Layout();
  list->SetScrollOffset(50);  // cell 0 sticks out above the viewport by half
  // Laid out again so that the rectangles match the new offset before the pointer is tested.
  ui.Layout();
  // The viewport ends at 960 + 250 = 1210, while cell 0 now reaches from 1160 to 1260. The point
  // at 1230 is inside the cell but outside the viewport and must hit nothing; 1190 is inside both.
  EXPECT_EQ(ui.ui().Raycast({540, 960 + 250 + 20}), nullptr);
  EXPECT_NE(ui.ui().Raycast({540, 960 + 250 - 20}), nullptr);
}

}  // namespace
}  // namespace tw::engine::ui
