// The base of the board's tile layers: square blocks drawn and erased row by row, clearing the
// layer, and screen positions turned into board cells through a real camera.
#include "game/battle/tilemap/abstract_tilemap.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/tilemap/tilemap_layer_fixture.hpp"

namespace tw::game {
namespace {

// Opens the protected drawing to the tests.
class OpenTilemap : public AbstractTilemap {
 public:
  using AbstractTilemap::ClearAll;
  using AbstractTilemap::Draw;
};

// Records the order in which cells are asked for their look.
class RecordingTile : public engine::TileBase {
 public:
  void GetTileData(engine::Vec3Int cell, const engine::Tilemap&,
                   engine::TileData& data) const override {
    order.push_back(cell);
    data.sprite = "recorded";
  }
  // Mutable because GetTileData is const, yet has to append to the list.
  mutable std::vector<engine::Vec3Int> order;
};

using AbstractTilemapTest = testing::TilemapLayerTest<OpenTilemap>;

TEST_F(AbstractTilemapTest, ABlockIsTheSquareOfSideTwiceTheRadiusPlusOne) {
  struct Case {
    int radius;
    size_t cells;
  };
  // A radius r covers 2r + 1 cells each way, so 2 gives 5 × 5 = 25. A negative radius draws
  // nothing and is not an error.
  for (Case c : {Case{0, 1}, Case{1, 9}, Case{2, 25}, Case{-1, 0}, Case{-3, 0}}) {
    SCOPED_TRACE(c.radius);
    // Each case starts from an empty map, so the count belongs to its own block alone.
    tilemap->ClearAllTiles();
    layer->Draw({4, 5, 0}, Named("mark"), c.radius);
    EXPECT_EQ(tilemap->tileCount(), c.cells);
    if (c.radius >= 0) {
      EXPECT_TRUE(
          BlockIs({4 - c.radius, 5 - c.radius, 0}, {4 + c.radius, 5 + c.radius, 0}, "mark"));
    }
  }
}

TEST_F(AbstractTilemapTest, BlocksDrawFromTheTopRowDownAndLeftToRightAtDepthZero) {
  auto recording = std::make_shared<RecordingTile>();
  layer->Draw({0, 0, 7}, recording, 1);  // the centre's depth is not used
  // Placing a tile asks it for its look straight away, so the recorded cells are the order of
  // placement: y falls from 1 to -1, and x rises from -1 to 1 within each row.
  EXPECT_EQ(recording->order, (std::vector<engine::Vec3Int>{{-1, 1, 0},
                                                            {0, 1, 0},
                                                            {1, 1, 0},
                                                            {-1, 0, 0},
                                                            {0, 0, 0},
                                                            {1, 0, 0},
                                                            {-1, -1, 0},
                                                            {0, -1, 0},
                                                            {1, -1, 0}}));
  EXPECT_FALSE(tilemap->HasTile({0, 0, 7}));
}

TEST_F(AbstractTilemapTest, ANullTileErasesTheBlockAndClearAllErasesEverything) {
  layer->Draw({0, 0, 0}, Named("mark"), 2);
  // The erased block spans (0, 0) to (2, 2), the upper right 9 of the 25 cells drawn. The two
  // checks after it cover the remaining 16: the two bottom rows and the two columns on the left.
  layer->Draw({1, 1, 0}, nullptr, 1);
  EXPECT_TRUE(BlockIs({0, 0, 0}, {2, 2, 0}, ""));
  EXPECT_TRUE(BlockIs({-2, -2, 0}, {2, -1, 0}, "mark"));
  EXPECT_TRUE(BlockIs({-2, 0, 0}, {-1, 2, 0}, "mark"));
  layer->ClearAll();
  EXPECT_EQ(tilemap->tileCount(), 0u);
}

TEST_F(AbstractTilemapTest, WithoutATilemapDrawingAndConvertingDoNothing) {
  // Only the layer loses its tilemap; the fixture's own pointer still reaches the map and can show
  // that nothing was drawn on it.
  layer->tilemap = nullptr;
  layer->Draw({0, 0, 0}, Named("mark"), 1);
  layer->ClearAll();
  EXPECT_EQ(tilemap->tileCount(), 0u);
  // With a tilemap this pixel would be world (5, 3) and cell (5, 3), so the zero cell comes from
  // the missing map and not from the position.
  EXPECT_EQ(layer->ScreenToCellPosition({150, 80, 0}), (engine::Vec3Int{0, 0, 0}));
}

TEST_F(AbstractTilemapTest, ScreenPixelsFromTheBottomLeftFindTheCellUnderThem) {
  struct Case {
    const char* what;
    engine::Vec3 camera;
    engine::Vec3 grid;
    engine::Vec3 screen;  // pixels, z = 0
    engine::Vec3Int cell;
  };
  // The view is 20 × 10 units: the screen's centre (100, 50) shows the camera's position.
  const Case cases[] = {
      {"the centre of the screen is the camera's point",
       {0, 0, -10},
       {0, 0, 0},
       {105, 55, 0},
       {0, 0, 0}},
      {"up the screen is up the board", {0, 0, -10}, {0, 0, 0}, {105, 95, 0}, {0, 4, 0}},
      {"the bottom-left pixel", {0, 0, -10}, {0, 0, 0}, {0, 0, 0}, {-10, -5, 0}},
      {"a camera away from the origin", {3.5f, 6, -10}, {0, 0, 0}, {100, 50, 0}, {3, 6, 0}},
      {"a grid object away from the origin", {0, 0, -10}, {-4, -6, 0}, {100, 50, 0}, {4, 6, 0}},
      {"left of the board", {4, 6, -10}, {0, 0, 0}, {45, 95, 0}, {-2, 10, 0}},
      {"below the board", {4, 2, -10}, {0, 0, 0}, {130, 5, 0}, {7, -3, 0}},
      {"left of and below a board that was moved",
       {0, -3, -10},
       {-4, -6, 0},
       {55, 15, 0},
       {-1, -1, 0}},
      {"a cell boundary belongs to the cell above and right",
       {0, 0, -10},
       {0, 0, 0},
       {110, 60, 0},
       {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Camera and grid are both set for every case, so no case depends on where the one before it
    // left them.
    camera().transform().SetPosition(c.camera);
    board.transform().SetPosition(c.grid);
    EXPECT_EQ(layer->ScreenToCellPosition(c.screen), c.cell);
    // The world position is snapped to the cell's centre, so it is compared with the grid's own
    // answer for the expected cell. Only x and y are checked.
    engine::Vec3 centre = layer->ScreenToWorldPosition(c.screen);
    engine::Vec3 expected = grid->GetCellCenterWorld(c.cell);
    EXPECT_FLOAT_EQ(centre.x, expected.x);
    EXPECT_FLOAT_EQ(centre.y, expected.y);
  }
}

TEST_F(AbstractTilemapTest, ScreenToWorldGivesTheCentreOfTheCellUnderThePoint) {
  board.transform().SetPosition({-4, -6, 0});
  // Relative to the grid the point is (0.1, 4.8), which lies in cell (0, 4). That cell's centre,
  // (0.5, 4.5), moved back by the grid's position, is (-3.5, -1.5).
  engine::Vec3 centre = layer->ScreenToWorldPosition({61, 38, 0});  // world (-3.9, -1.2)
  EXPECT_FLOAT_EQ(centre.x, -3.5f);
  EXPECT_FLOAT_EQ(centre.y, -1.5f);
}

TEST_F(AbstractTilemapTest, WithoutACameraEveryScreenPointIsCellZero) {
  camera().SetEnabled(false);
  // With a working camera at the origin this pixel would fall in cell (8, 4), so zero can only be
  // the fallback.
  EXPECT_EQ(layer->ScreenToCellPosition({180, 90, 0}), (engine::Vec3Int{0, 0, 0}));
}

}  // namespace
}  // namespace tw::game
