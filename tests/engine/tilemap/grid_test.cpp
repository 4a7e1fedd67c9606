// Grid layout: cells to world points and back through the grid object's position, for any cell
// size, with negative cells and points exactly on cell boundaries.
#include "engine/tilemap/grid.hpp"

#include <gtest/gtest.h>

#include "engine/object.hpp"
#include "engine/tilemap/cell_printer.hpp"
#include "engine/world.hpp"
#include "support/vec_expect.hpp"

namespace tw::engine {
namespace {

using tw::testing::ExpectNear;

// Checks the conversions between cells and world points against hand-computed values. MakeGrid
// places an object, adds a Grid and sets its cell size; the tests then convert in one direction or
// both. The object's position is the lower-left corner of cell (0, 0).
class GridTest : public ::testing::Test {
 protected:
  Grid& MakeGrid(Vec3 position, Vec2 cellSize = {1, 1}) {
    Object& object = world.CreateObject("grid");
    object.transform().SetPosition(position);
    Grid& grid = object.AddComponent<Grid>();
    grid.SetCellSize(cellSize);
    return grid;
  }
  World world;
};

TEST_F(GridTest, CellsStartAtTheGridObjectAndGrowAlongXAndY) {
  Grid& grid = MakeGrid({2, -3, 4});
  struct Case {
    Vec3Int cell;
    Vec3 corner;
    Vec3 centre;
  };
  // A corner is the position plus cell times size, and a centre lies half a cell further: cell
  // (-1, -1) gives (2 - 1, -3 - 1) = (1, -4) and centre (1.5, -3.5). The grid's own depth of 4
  // carries over.
  const Case cases[] = {
      {{0, 0}, {2, -3, 4}, {2.5f, -2.5f, 4}}, {{1, 0}, {3, -3, 4}, {3.5f, -2.5f, 4}},
      {{0, 2}, {2, -1, 4}, {2.5f, -0.5f, 4}}, {{-1, -1}, {1, -4, 4}, {1.5f, -3.5f, 4}},
      {{7, 11}, {9, 8, 4}, {9.5f, 8.5f, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cell.x << ", " << c.cell.y);
    ExpectNear(grid.CellToWorld(c.cell), c.corner);
    ExpectNear(grid.GetCellCenterWorld(c.cell), c.centre);
  }
}

TEST_F(GridTest, WorldPointsFallInTheCellWhoseLowerLeftCornerIsAtOrBelowThem) {
  Grid& grid = MakeGrid({2, -3, 0});
  struct Case {
    const char* what;
    Vec3 world;
    Vec3Int cell;
  };
  // Negative offsets must round down, not towards zero: -10.5 - 2 = -12.5 falls in column -13, and
  // -20.25 + 3 = -17.25 in row -18. Truncation would give -12 and -17.
  const Case cases[] = {
      {"the grid's origin opens cell 0", {2, -3, 0}, {0, 0, 0}},
      {"just left of the origin", {1.999f, -3, 0}, {-1, 0, 0}},
      {"just below the origin", {2, -3.001f, 0}, {0, -1, 0}},
      {"a corner belongs to the cell above and right", {3, -2, 0}, {1, 1, 0}},
      {"just short of that corner", {2.999f, -2.001f, 0}, {0, 0, 0}},
      {"far below and left", {-10.5f, -20.25f, 0}, {-13, -18, 0}},
      {"depth is ignored", {2.5f, -2.5f, 7}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(grid.WorldToCell(c.world), c.cell);
  }
}

TEST_F(GridTest, CellSizesOtherThanOneScaleBothWays) {
  Grid& grid = MakeGrid({-1, 1, 0}, {2, 0.5f});
  ExpectNear(grid.CellToWorld({1, 2}), {1, 2, 0});
  // From the origin (-1, 1), x is -1 - 0.5 × 2 = -2 and y is 1 - 1.5 × 0.5 = 0.25.
  ExpectNear(grid.GetCellCenterWorld({-1, -2}), {-2, 0.25f, 0});
  EXPECT_EQ(grid.WorldToCell({0.9f, 1.6f, 0}), (Vec3Int{0, 1, 0}));
  // Both offsets are -0.1, which stays in cell -1 whether divided by 2 or by 0.5.
  EXPECT_EQ(grid.WorldToCell({-1.1f, 0.9f, 0}), (Vec3Int{-1, -1, 0}));
}

TEST_F(GridTest, EveryCellCentreConvertsBackToItsCell) {
  Grid& grid = MakeGrid({0.25f, -7.5f, 0}, {1, 1});
  // The range crosses zero, where a rounding mistake would make two cells share an index.
  for (int y = -6; y <= 6; ++y)
    for (int x = -6; x <= 6; ++x)
      EXPECT_EQ(grid.WorldToCell(grid.GetCellCenterWorld({x, y, 0})), (Vec3Int{x, y, 0}))
          << x << ", " << y;
}

TEST_F(GridTest, MovingTheGridObjectMovesItsCells) {
  Grid& grid = MakeGrid({0, 0, 0});
  // The grid already exists when it moves, so conversions have to use the current position and not
  // one remembered from creation.
  grid.transform().SetPosition({10, 5, 0});
  ExpectNear(grid.GetCellCenterWorld({0, 0}), {10.5f, 5.5f, 0});
  EXPECT_EQ(grid.WorldToCell({9.5f, 5.5f, 0}), (Vec3Int{-1, 0, 0}));
}

}  // namespace
}  // namespace tw::engine
