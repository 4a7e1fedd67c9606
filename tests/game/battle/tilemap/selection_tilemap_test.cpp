// The highlight layer: moving, adding and clearing highlight blocks, the switch that turns it
// all off, and the screen-position forms.
#include "game/battle/tilemap/selection_tilemap.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "game/battle/tilemap/tilemap_layer_fixture.hpp"

namespace tw::game {
namespace {

// Drives the highlight layer by cell and by screen pixel and compares the resulting tiles block by
// block. HighlightAt erases a block around lastHighlightPosition, draws one around the new cell
// and remembers that cell, while Highlight and ClearAt leave the remembered cell alone. All of
// them do nothing until the layer is switched on, so the tests that draw switch it on first. The
// constructor supplies a named tile, so a cell's sprite shows whether the layer drew it.
class SelectionTilemapTest : public testing::TilemapLayerTest<SelectionTilemap> {
 protected:
  SelectionTilemapTest() { layer->highlighTile = Named("highlight"); }
};

TEST_F(SelectionTilemapTest, StartsSwitchedOffAtTheOrigin) {
  EXPECT_FALSE(layer->HighlightEnabled());
  EXPECT_EQ(layer->lastHighlightPosition, (engine::Vec3Int{0, 0, 0}));
}

TEST_F(SelectionTilemapTest, HighlightAtMovesTheBlockFromTheLastHighlightedCell) {
  layer->SetHighlightEnabled(true);
  layer->HighlightAt(engine::Vec3Int{5, 5, 0}, 1);
  EXPECT_TRUE(BlockIs({4, 4, 0}, {6, 6, 0}, "highlight"));
  layer->HighlightAt(engine::Vec3Int{3, 4, 0}, 1);
  // The new block shares only (4, 4) and (4, 5) with the old one. Nine tiles in total means that
  // the other seven old cells are gone, including (4, 6), which the block check for empty cells
  // does not visit.
  EXPECT_EQ(tilemap->tileCount(), 9u);
  EXPECT_TRUE(BlockIs({2, 3, 0}, {4, 5, 0}, "highlight"));
  EXPECT_TRUE(BlockIs({5, 4, 0}, {6, 6, 0}, ""));  // the old block's cells the new one missed
  EXPECT_EQ(layer->lastHighlightPosition, (engine::Vec3Int{3, 4, 0}));
}

TEST_F(SelectionTilemapTest, TheFirstHighlightAtErasesAroundTheOrigin) {
  layer->SetHighlightEnabled(true);
  // Highlight does not change the remembered cell, so it is still the origin when HighlightAt
  // runs, and both of these single cells fall within the block it erases.
  layer->Highlight(engine::Vec3Int{0, 0, 0}, 0);
  layer->Highlight(engine::Vec3Int{1, 1, 0}, 0);
  layer->HighlightAt(engine::Vec3Int{6, 2, 0}, 1);  // erases the 3 × 3 block around (0, 0)
  EXPECT_TRUE(BlockIs({-1, -1, 0}, {1, 1, 0}, ""));
  EXPECT_TRUE(BlockIs({5, 1, 0}, {7, 3, 0}, "highlight"));
}

TEST_F(SelectionTilemapTest, HighlightAddsABlockAndLeavesTheRememberedCell) {
  layer->SetHighlightEnabled(true);
  layer->HighlightAt(engine::Vec3Int{2, 2, 0}, 0);
  layer->Highlight(engine::Vec3Int{6, 6, 0}, 1);
  EXPECT_EQ(layer->lastHighlightPosition, (engine::Vec3Int{2, 2, 0}));
  // One cell from HighlightAt and nine from Highlight; the blocks do not touch.
  EXPECT_EQ(tilemap->tileCount(), 10u);
  layer->HighlightAt(engine::Vec3Int{0, 0, 0}, 0);  // moves only the single cell at (2, 2)
  EXPECT_TRUE(BlockIs({5, 5, 0}, {7, 7, 0}, "highlight"));
  EXPECT_FALSE(tilemap->HasTile({2, 2, 0}));
}

TEST_F(SelectionTilemapTest, ClearAtErasesABlockAndKeepsTheRest) {
  layer->SetHighlightEnabled(true);
  layer->Highlight(engine::Vec3Int{0, 0, 0}, 2);
  // The block from (-2, -1) to (0, 1) lies wholly inside the 5 × 5 highlight, so 25 - 9 = 16 cells
  // remain.
  layer->ClearAt(engine::Vec3Int{-1, 0, 0}, 1);
  EXPECT_TRUE(BlockIs({-2, -1, 0}, {0, 1, 0}, ""));
  EXPECT_TRUE(BlockIs({1, -2, 0}, {2, 2, 0}, "highlight"));
  EXPECT_EQ(tilemap->tileCount(), 16u);
}

TEST_F(SelectionTilemapTest, WhileSwitchedOffNothingChanges) {
  tilemap->SetTile({1, 1, 0}, Named("left over"));  // a cell from elsewhere stays as it is
  using Operation = std::function<void()>;
  const Operation operations[] = {
      [&] {
        layer->HighlightAt(engine::Vec3Int{1, 1, 0}, 1);
      },
      [&] {
        layer->Highlight(engine::Vec3Int{1, 1, 0}, 1);
      },
      [&] {
        layer->ClearAt(engine::Vec3Int{1, 1, 0}, 1);
      },
      [&] {
        // Pixel (105, 55) is cell (0, 0), whose block of radius 1 reaches (1, 1). Every operation
        // in this list covers the planted cell, so any that ignored the switch would change or
        // erase it.
        layer->HighlightAt(engine::Vec2{105, 55}, 1);
      },
      [&] {
        layer->Highlight(engine::Vec2{105, 55}, 1);
      },
      [&] {
        layer->ClearAt(engine::Vec2{115, 65}, 1);
      },
  };
  // The cases share one map without a reset, which works because each must leave it exactly as it
  // was.
  for (const Operation& operation : operations) {
    operation();
    EXPECT_EQ(tilemap->tileCount(), 1u);
    EXPECT_EQ(tilemap->GetSprite({1, 1, 0}), "left over");
    EXPECT_EQ(layer->lastHighlightPosition, (engine::Vec3Int{0, 0, 0}));
  }
}

TEST_F(SelectionTilemapTest, SwitchingOffErasesTheWholeLayerAndSwitchingOnDrawsNothing) {
  layer->SetHighlightEnabled(true);
  EXPECT_EQ(tilemap->tileCount(), 0u);
  layer->HighlightAt(engine::Vec3Int{3, 3, 0}, 1);
  layer->Highlight(engine::Vec3Int{-4, 0, 0}, 0);
  // A tile that the highlight did not draw, far from any block: switching off clears the whole
  // tilemap and not just the highlighted cells.
  tilemap->SetTile({9, 9, 0}, Named("other"));
  layer->SetHighlightEnabled(false);
  EXPECT_FALSE(layer->HighlightEnabled());
  EXPECT_EQ(tilemap->tileCount(), 0u);
  // The remembered cell outlives the switch: the next drag erases around it.
  EXPECT_EQ(layer->lastHighlightPosition, (engine::Vec3Int{3, 3, 0}));
  layer->SetHighlightEnabled(true);
  EXPECT_EQ(tilemap->tileCount(), 0u);
  layer->SetHighlightEnabled(true);  // again: still nothing
  EXPECT_EQ(tilemap->tileCount(), 0u);
}

TEST_F(SelectionTilemapTest, ScreenPositionsActOnTheCellUnderThem) {
  // 10 pixels a unit with the grid object at (-4, -6): pixel (105, 55) is world (0.5, 0.5),
  // cell (4, 6); pixel (125, 75) is cell (6, 8).
  board.transform().SetPosition({-4, -6, 0});
  layer->SetHighlightEnabled(true);
  layer->HighlightAt(engine::Vec2{105, 55}, 0);
  EXPECT_EQ(layer->lastHighlightPosition, (engine::Vec3Int{4, 6, 0}));
  EXPECT_TRUE(BlockIs({4, 6, 0}, {4, 6, 0}, "highlight"));

  layer->Highlight(engine::Vec2{125, 75}, 1);
  EXPECT_TRUE(BlockIs({5, 7, 0}, {7, 9, 0}, "highlight"));
  EXPECT_EQ(layer->lastHighlightPosition, (engine::Vec3Int{4, 6, 0}));

  // Radius 0 removes only the middle of the block just added, leaving 1 + 9 - 1 = 9 tiles.
  layer->ClearAt(engine::Vec2{125, 75}, 0);
  EXPECT_FALSE(tilemap->HasTile({6, 8, 0}));
  EXPECT_EQ(tilemap->tileCount(), 9u);

  layer->HighlightAt(engine::Vec2{5, 5}, 0);  // world (-9.5, -4.5): left of the board
  // Relative to the grid the point is (-5.5, 1.5), rounded down to (-6, 1). Cells left of the
  // board are highlighted and remembered like any other.
  EXPECT_EQ(layer->lastHighlightPosition, (engine::Vec3Int{-6, 1, 0}));
  EXPECT_FALSE(tilemap->HasTile({4, 6, 0}));
  EXPECT_TRUE(tilemap->HasTile({-6, 1, 0}));
}

TEST_F(SelectionTilemapTest, WithoutAHighlightTileHighlightingErases) {
  layer->SetHighlightEnabled(true);
  layer->Highlight(engine::Vec3Int{0, 0, 0}, 1);
  // The null tile goes through to the drawing, where it means erase. Cell (1, 1) is a corner of
  // the block drawn before, so 9 - 1 = 8 tiles stay.
  layer->highlighTile = nullptr;
  layer->Highlight(engine::Vec3Int{1, 1, 0}, 0);
  EXPECT_FALSE(tilemap->HasTile({1, 1, 0}));
  EXPECT_EQ(tilemap->tileCount(), 8u);
}

}  // namespace
}  // namespace tw::game
