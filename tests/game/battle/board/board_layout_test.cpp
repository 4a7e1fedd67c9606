// What a tile derives from its place in the board's array: its cell, its centre, its exit point
// and the cold data kept beside the array.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "board_fixture.hpp"

namespace tw::game::testing {
namespace {

// The cell size is set before the build, so the contents placed by it already land on the
// stretched grid. The top line of the picture is row 1, which puts the spawn point at (0, 1) and
// the destination at (4, 0).
TEST_F(BoardTest, TilesKnowTheirCellAndCentreOnAWideBoardWithUnevenCells) {
  // More columns than rows and cells that are not square, so that a row taken for a column or
  // one cell size for the other shows.
  board->grid->SetCellSize({2.0f, 0.5f});
  ASSERT_TRUE(Build({"S....", "....D"}));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) {
      SCOPED_TRACE(fmt::format("cell ({}, {})", x, y));
      const GameTile& tile = At(x, y);
      EXPECT_EQ(tile.GridPosition(), (engine::Vec3Int{x, y, 0}));
      // The board's object stands at (2, 1).
      const engine::Vec3 centre{2.0f + 2.0f * x + 1.0f, 1.0f + 0.5f * y + 0.25f, 1.0f};
      // Cell (4, 1) gives x = 2 + 8 + 1 = 11 and y = 1 + 0.5 + 0.25 = 1.75. Sums of halves and
      // quarters are exact in a float, so plain equality holds.
      EXPECT_EQ(tile.LocalPosition(), centre);
      EXPECT_EQ(tile.Content()->transform().position(), centre);
      // The way back, from a point to its tile. The point lies at z 0 while the centre has z 1,
      // and the tile must still be found.
      EXPECT_EQ(board->GetTile(engine::Vec3{centre.x, centre.y, 0}), &tile);
    }
  }
}

TEST_F(BoardTest, EveryTileOfABareBoardFindsItselfThroughItsCell) {
  // 7 x 3 and 3 x 7 have the same 21 tiles, so only the row width tells them apart: index 8 is
  // cell (1, 1) with seven columns but (2, 2) with three.
  for (BoardSize size : {BoardSize{1, 1}, BoardSize{7, 3}, BoardSize{3, 7}, BoardSize{1, 9}}) {
    SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
    board->LayOutBare(size);
    for (const GameTile& tile : board->tiles()) {
      const engine::Vec3Int cell = tile.GridPosition();
      EXPECT_EQ(board->GetTile(cell), &tile);
      // No cell size is set here, so the numbers rest on the grid's default of one unit: the
      // board's (2, 1) plus half a cell makes 2.5 and 1.5 for cell (0, 0).
      EXPECT_EQ(tile.LocalPosition(), (engine::Vec3{2.5f + static_cast<float>(cell.x),
                                                    1.5f + static_cast<float>(cell.y), 1.0f}));
      // A bare layout reads no gameplan, so there is neither a plan object id nor a content, and
      // code that takes a tile's content must expect null.
      EXPECT_EQ(tile.planObjectDefId(), 0);
      EXPECT_EQ(tile.Content(), nullptr);
    }
  }
}

TEST_F(BoardTest, TheExitPointIsTheOriginUntilASearchGivesTheTileAPath) {
  board->LayOutBare({3, 1});
  At(0, 0).SetBareContentType(GameTileContentType::Destination);
  for (const GameTile& tile : board->tiles()) EXPECT_EQ(tile.ExitPoint(), engine::Vec3{});
  // FindPaths returns true only when it reaches every tile, which the loop below relies on.
  ASSERT_TRUE(board->FindPaths());
  for (const GameTile& tile : board->tiles()) EXPECT_EQ(tile.ExitPoint(), tile.LocalPosition());
}

TEST_F(BoardTest, ARebuiltBoardOfAnotherShapeDerivesFromItsOwnLayout) {
  ASSERT_TRUE(Build({"S.H", "#.D"}));
  // Both shapes have six tiles, so a width left from the first build would show: index 3 is cell
  // (0, 1) with three columns but (1, 1) with two.
  Install(PictureDefinitions({"S.", "#.", "HD"}));
  ASSERT_TRUE(board->Initialize(*Gameplan(), *factory));
  ASSERT_EQ(board->size(), (BoardSize{2, 3}));
  for (CellContent c : {CellContent{0, 2, GameTileContentType::SpawnPoint, 4},
                        CellContent{1, 2, GameTileContentType::Empty, 1},
                        CellContent{0, 1, GameTileContentType::Wall, 3},
                        CellContent{0, 0, GameTileContentType::Hero, 5},
                        CellContent{1, 0, GameTileContentType::Destination, 2}}) {
    SCOPED_TRACE(fmt::format("cell ({}, {})", c.x, c.y));
    ExpectCellContent(c);
  }
  // Row 2 is the new top edge, so its tiles must have no northern link.
  EXPECT_EQ(At(1, 2).north(), nullptr);
  EXPECT_EQ(At(1, 1).north(), &At(1, 2));
  EXPECT_EQ(At(1, 1).NextTileOnPath(), &At(1, 0));
}

TEST_F(BoardTest, AContentSetOnOneTileIsHeldByThatTileAlone) {
  ASSERT_TRUE(Build({"S..", "..D"}));
  GameTileContent* wall = factory->Get(GameTileContentType::Wall);
  At(1, 1).Content(wall);
  EXPECT_EQ(At(1, 1).Content(), wall);
  EXPECT_EQ(wall->transform().position(), At(1, 1).LocalPosition());
  // Identity is compared rather than type, since only the pointer tells this wall from another
  // content of the same kind.
  for (const GameTile& tile : board->tiles()) {
    if (&tile != &At(1, 1)) {
      EXPECT_NE(tile.Content(), wall);
    }
  }
  EXPECT_EQ(At(1, 0).Content()->type, GameTileContentType::Empty);
  EXPECT_EQ(At(2, 1).Content()->type, GameTileContentType::Empty);
}

}  // namespace
}  // namespace tw::game::testing
