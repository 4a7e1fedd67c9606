// The draw list: commands in draw order, their text, and storage kept from frame to frame.
#include "engine/render/draw_list.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/test_colors.hpp"

namespace tw::engine {
namespace {

using testing::kBlue;
using testing::kRed;
// Fills draw lists and reads them back through commands(), which returns them sorted by layer,
// then by order, with ties left as they were added. The helpers reduce a list to its kinds or its
// widths, so one comparison checks the whole sequence. A box shared by several tests stands in
// where position does not matter; where it matters which rectangle is which, each gets its own
// width. The later tests cover the clear, the text and the storage.
constexpr Rect kBox{1, 2, 30, 40};

std::vector<DrawKind> Kinds(const DrawList& list) {
  std::vector<DrawKind> kinds;
  for (const DrawCommand& c : list.commands()) kinds.push_back(c.kind);
  return kinds;
}

// Each rectangle's width says which one it is.
std::vector<float> Widths(const DrawList& list) {
  std::vector<float> widths;
  for (const DrawCommand& c : list.commands()) widths.push_back(c.rect.w);
  return widths;
}

// No order is passed, so the four commands tie and only a stable sort keeps them in place.
TEST(DrawList, CommandsOfOneOrderStayInTheOrderTheyWereAdded) {
  DrawList list;
  list.FillRect(kBox, kRed);
  list.OutlineRect(kBox, kBlue);
  list.Text(FontId{1}, "hello", {5, 6}, kRed);
  list.FillRect(kBox, kBlue);
  EXPECT_EQ(Kinds(list), (std::vector{DrawKind::FillRect, DrawKind::OutlineRect, DrawKind::Text,
                                      DrawKind::FillRect}));
  EXPECT_EQ(list.commands()[0].color, kRed);
  EXPECT_EQ(list.commands()[1].color, kBlue);
  EXPECT_EQ(list.commands()[0].rect, kBox);
}

TEST(DrawList, LayersThenOrdersDecideWhatDrawsFirst) {
  struct Case {
    const char* what;
    std::vector<DrawOrder> added;  // the i-th rectangle is i + 1 wide
    std::vector<float> drawn;
  };
  const Case cases[] = {
      {"all in order", {{0, 0}, {0, 1}, {1, 0}}, {1, 2, 3}},
      {"a lower layer added last", {{1, 0}, {2, 0}, {0, 5}}, {3, 1, 2}},
      {"a lower order within a layer", {{0, 3}, {0, 1}, {0, 2}}, {2, 3, 1}},
      {"ties keep their order", {{1, 0}, {0, 0}, {1, 0}, {0, 0}}, {2, 4, 1, 3}},
      {"negative layers", {{0, 0}, {-1, 0}, {-1, -4}}, {3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    float width = 0;
    // The width is raised before use, so the first rectangle is 1 wide. In the ties case, 2 and 4
    // are in layer 0 and come before 1 and 3 in layer 1, each pair as added.
    for (DrawOrder order : c.added) list.FillRect({0, 0, ++width, 1}, kRed, order);
    EXPECT_EQ(Widths(list), c.drawn);
  }
}

// Sprites of a crowd interleave their orders (a body, its bar's back, its bar's fill, the next
// body); the list is sorted when it is read, and what is added after a read joins in order.
TEST(DrawList, InterleavedOrdersComeOutSortedAndReadingDoesNotFixTheOrder) {
  DrawList list;
  constexpr int kCrowd = 500;
  float width = 0;
  for (int i = 0; i < kCrowd; ++i)
    for (int order : {1, 2, 3}) list.FillRect({0, 0, ++width, 1}, kRed, {0, order});
  // Builds the sorted result directly: the rectangles of the lowest order are 1, 4, 7 and so on,
  // then come 2, 5, 8, then 3, 6, 9. Here order counts from 0, while the list was given 1 to 3.
  std::vector<float> expected;
  for (int order = 0; order < 3; ++order)
    for (int i = 0; i < kCrowd; ++i) expected.push_back(static_cast<float>(i * 3 + order + 1));
  EXPECT_EQ(Widths(list), expected);

  list.FillRect({0, 0, ++width, 1}, kRed, {0, 2});
  list.FillRect({0, 0, ++width, 1}, kRed, {0, 0});
  // The rectangle 1501 wide has order 2 and ties with 500 others, so it goes after them, behind 2
  // * 500 entries. This insertion comes first, because the one at the front moves every index up
  // by one.
  expected.insert(expected.begin() + 2 * kCrowd, width - 1);
  expected.insert(expected.begin(), width);
  EXPECT_EQ(Widths(list), expected);
}

TEST(DrawList, AClearGoesBeforeEverythingElse) {
  DrawList list;
  // The order is below the default, and the clear is added last, so neither sorting nor adding
  // order could put the clear in front.
  list.FillRect(kBox, kRed, {-5, -5});
  list.Text(FontId{1}, "label", {0, 0}, kRed);
  list.Clear(kBlue);
  EXPECT_EQ(Kinds(list), (std::vector{DrawKind::Clear, DrawKind::FillRect, DrawKind::Text}));
  EXPECT_EQ(list.commands()[0].color, kBlue);
}

TEST(DrawList, TextIsKeptForEachCommand) {
  DrawList list;
  list.Text(FontId{2}, "first", {10, 20}, kRed, TextAlign::Center, {0, 1});
  list.Text(FontId{3}, "", {0, 0}, kRed);  // nothing to draw
  list.Text(FontId{1}, "second line", {30, 40}, kBlue, TextAlign::Right, {0, 0});
  ASSERT_EQ(list.commands().size(), 2u);
  // The names follow the order of adding, while the indexes follow the sort: {0, 0} draws before
  // {0, 1}, so the text added last is read at index 0. Each command must still find its own text
  // after being moved.
  const DrawCommand& second = list.commands()[0];
  const DrawCommand& first = list.commands()[1];
  EXPECT_EQ(list.text(first), "first");
  EXPECT_EQ(first.font, FontId{2});
  EXPECT_EQ(first.align, TextAlign::Center);
  EXPECT_EQ(first.rect.x, 10);
  EXPECT_EQ(first.rect.y, 20);
  EXPECT_EQ(list.text(second), "second line");
  EXPECT_EQ(second.align, TextAlign::Right);
}

TEST(DrawList, ResetEmptiesTheListAndKeepsItsStorage) {
  DrawList list;
  auto fill = [&list] {
    list.Clear(kBlue);
    // Layers 0, 1 and 2 alternate, so the list has to be sorted again in the second round and must
    // still keep its storage.
    for (int i = 0; i < 20; ++i) list.FillRect(kBox, kRed, {i % 3, 0});
    list.Text(FontId{1}, "a status line long enough to live on the heap", {0, 0}, kRed);
  };
  fill();
  // The first fill has already grown the storage to its full size. The second adds the same
  // commands, so a different address afterwards would mean that Reset gave the memory away.
  const DrawCommand* commands = list.commands().data();
  const char* text = list.text(list.commands().back()).data();
  list.Reset();
  EXPECT_TRUE(list.empty());
  fill();
  // One clear, 20 rectangles and one text: had Reset left anything behind, there would be more.
  EXPECT_EQ(list.commands().size(), 22u);
  EXPECT_EQ(list.commands().data(), commands);
  EXPECT_EQ(list.text(list.commands().back()).data(), text);
}

}  // namespace
}  // namespace tw::engine
