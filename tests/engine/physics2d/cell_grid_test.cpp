// The sparse cell grid: which cells bounds touch (negative, far and fractional coordinates),
// filing and finding ids, and the chunks it keeps or frees.
#include "engine/physics2d/cell_grid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "support/allocation_counter.hpp"

namespace tw::engine {
namespace {

std::vector<uint32_t> IdsIn(const CellGrid& grid, const CellRange& cells) {
  std::vector<uint32_t> ids;
  grid.ForEachCell(cells, [&ids](std::span<const uint32_t> inCell, int32_t, int32_t) {
    ids.insert(ids.end(), inCell.begin(), inCell.end());
  });
  std::sort(ids.begin(), ids.end());
  return ids;
}

struct CellsCase {
  const char* what;
  float cellSize;
  Bounds2D bounds;
  CellRange cells;
};

TEST(CellGridCells, AreTheCellsTheBoundsTouch) {
  const CellsCase cases[] = {
      {"inside one cell", 1, {{0.2f, 0.3f}, {0.8f, 0.9f}}, {0, 0, 0, 0}},
      {"an edge on a cell line takes both cells", 1, {{0.5f, 0.5f}, {1, 1.5f}}, {0, 0, 1, 1}},
      {"negative coordinates round down", 1, {{-1.5f, -0.1f}, {-0.5f, 0.1f}}, {-2, -1, -1, 0}},
      {"larger cells", 2, {{-3, 1}, {3, 5}}, {-2, 0, 1, 2}},
      {"far away is clamped",
       1,
       {{1e20f, -1e20f}, {2e20f, -1e19f}},
       {1 << 30, -(1 << 30), 1 << 30, -(1 << 30)}},
      {"a billion out stays exact", 1, {{1e9f, 0}, {1e9f, 0}}, {1000000000, 0, 1000000000, 0}},
  };
  for (const CellsCase& c : cases) {
    CellGrid grid(c.cellSize);
    EXPECT_EQ(grid.CellsOf(c.bounds), c.cells) << c.what;
  }
}

TEST(CellGrid, FindsIdsInTheCellsTheyWereFiledIn) {
  CellGrid grid(1);
  grid.Insert(1, {0, 0, 1, 1});
  grid.Insert(2, {-20, -20, -17, -17});  // another chunk
  grid.Insert(3, {15, 15, 16, 16});      // across four chunks
  EXPECT_EQ(IdsIn(grid, {1, 1, 1, 1}), (std::vector<uint32_t>{1}));
  EXPECT_EQ(IdsIn(grid, {-17, -17, 0, 0}), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(IdsIn(grid, {16, 16, 40, 40}), (std::vector<uint32_t>{3}));
  EXPECT_EQ(IdsIn(grid, {2, 2, 14, 14}), (std::vector<uint32_t>{}));
  // One id per cell it is in.
  EXPECT_EQ(IdsIn(grid, {0, 0, 1, 0}), (std::vector<uint32_t>{1, 1}));
}

TEST(CellGrid, SaysWhichCellEachIdIsMetIn) {
  CellGrid grid(1);
  grid.Insert(7, {-17, 15, -16, 16});  // across four chunks
  std::vector<std::array<int32_t, 2>> met;
  grid.ForEachCell({-20, 10, 20, 20}, [&met](std::span<const uint32_t> ids, int32_t x, int32_t y) {
    EXPECT_EQ(ids.size(), 1u);
    met.push_back({x, y});
  });
  std::sort(met.begin(), met.end());
  EXPECT_EQ(met, (std::vector<std::array<int32_t, 2>>{{-17, 15}, {-17, 16}, {-16, 15}, {-16, 16}}));
}

TEST(CellGrid, RemovedIdsAreGoneAndOthersStay) {
  CellGrid grid(1);
  for (uint32_t id = 0; id < 5; ++id) grid.Insert(id, {0, 0, 0, 0});
  grid.Remove(2, {0, 0, 0, 0});
  grid.Remove(0, {0, 0, 0, 0});
  EXPECT_EQ(IdsIn(grid, {0, 0, 0, 0}), (std::vector<uint32_t>{1, 3, 4}));
}

// A cell keeps a few ids in place and a crowd elsewhere: filling one past that, emptying it in a
// scattered order and filling it again must keep exactly the ids that are in it at every step.
TEST(CellGrid, ACrowdedCellKeepsItsIdsThroughGrowingAndShrinking) {
  CellGrid grid(1);
  const CellRange cell{3, 3, 3, 3};
  std::vector<uint32_t> expected;
  auto check = [&](const char* step) {
    std::vector<uint32_t> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(IdsIn(grid, cell), sorted) << step << " with " << expected.size() << " ids";
  };
  for (uint32_t id = 1; id <= 40; ++id) {
    grid.Insert(id, cell);
    expected.push_back(id);
    check("growing");
  }
  for (uint32_t step = 0; step < 40; ++step) {
    uint32_t id = (step * 17) % 40 + 1;  // every id once, scattered
    grid.Remove(id, cell);
    std::erase(expected, id);
    check("shrinking");
  }
  grid.Remove(7, cell);  // not in the cell any more: nothing happens
  for (uint32_t id = 100; id < 110; ++id) {
    grid.Insert(id, cell);
    expected.push_back(id);
    check("filling again");
  }
}

// A crowd that leaves one cell for another of the same chunk takes the room it left behind: the
// cells' spill blocks are shared, so walking crowds allocate nothing once the room exists.
TEST(CellGrid, ACrowdMovingToAnotherCellReusesTheRoomItLeft) {
  CellGrid grid(1);
  constexpr uint32_t kCrowd = 200;
  const CellRange from{2, 2, 2, 2}, to{9, 5, 9, 5};
  for (uint32_t id = 0; id < kCrowd; ++id) grid.Insert(id, from);
  for (uint32_t id = 0; id < kCrowd; ++id) grid.Remove(id, from);
  tw::testing::AllocationCounter counter;
  for (uint32_t id = 0; id < kCrowd; ++id) grid.Insert(id, to);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(IdsIn(grid, to).size(), kCrowd);
  EXPECT_TRUE(IdsIn(grid, from).empty());
}

TEST(CellGrid, KeepsEmptyChunksUntilTheyFarOutnumberUsedOnes) {
  CellGrid grid(1);
  grid.Insert(0, {0, 0, 0, 0});
  // A trip through 300 chunks leaves them empty behind it.
  for (int32_t step = 1; step <= 300; ++step) {
    grid.Remove(0, {(step - 1) * 16, 0, (step - 1) * 16, 0});
    grid.Insert(0, {step * 16, 0, step * 16, 0});
  }
  EXPECT_EQ(grid.chunkCount(), 301u);
  grid.DropEmptyChunks();
  EXPECT_EQ(grid.chunkCount(), 1u);
  EXPECT_EQ(IdsIn(grid, {300 * 16, 0, 300 * 16, 0}), (std::vector<uint32_t>{0}));

  // A few empty chunks stay, ready for ids that come back.
  grid.Insert(1, {0, 0, 0, 0});
  grid.Remove(1, {0, 0, 0, 0});
  grid.DropEmptyChunks();
  EXPECT_EQ(grid.chunkCount(), 2u);
}

}  // namespace
}  // namespace tw::engine
