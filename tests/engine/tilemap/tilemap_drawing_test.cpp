// Tilemaps through the recording backend: where cells land on screen through the camera, the
// order they draw in, sorting layers, tints, and the layers that draw nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/recorded_sprites.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

// Checks the draw commands that tilemap layers produce. The fixture owns a board with a Grid at
// (-2, -1); AddLayer hangs tilemaps under it, and Marked makes tiles whose red value identifies
// them in the frame. Tests set tiles, run a frame with world.Step() or DrawnIds(), then read the
// commands through Sprites(). Output is 200 × 100 at 10 pixels a unit unless a test resizes it.
class TilemapDrawingTest : public testing::RecordedFrameTest {
 protected:
  // The board member is already built when this body runs, because default member initialisers
  // come before it, and the base class with its world comes before those.
  TilemapDrawingTest() {
    board.transform().SetPosition({-2, -1, 0});
    board.AddComponent<Grid>();
  }

  Tilemap& AddLayer(std::string sortingLayer = "Default", int order = 0) {
    Object& object = world.CreateObject("layer");
    // The layer finds its cell layout through this parent; a tilemap with no grid draws nothing.
    object.SetParent(&board);
    Tilemap& tilemap = object.AddComponent<Tilemap>();
    tilemap.SetSortingLayerName(std::move(sortingLayer));
    tilemap.SetSortingOrder(order);
    return tilemap;
  }

  // Cells are told apart in the frame by the red of their tile's colour.
  static std::shared_ptr<Tile> Marked(uint8_t id) {
    auto tile = std::make_shared<Tile>();
    tile->sprite = "art/white.svg";
    // Opaque alpha matters here, since clear tiles are skipped and would vanish from the ids.
    tile->color = {id, 255, 255, 255};
    return tile;
  }

  Object& board = world.CreateObject("board");
};

TEST_F(TilemapDrawingTest, CellsFillTheirSquareOnScreenThroughTheCamera) {
  Tilemap& layer = AddLayer();
  struct Case {
    Vec3Int cell;
    Rect rect;  // from the top-left of the output
  };
  // Cell (0, 0) spans world x [-2, -1] and y [-1, 0]: pixels x [80, 90], rows [50, 60].
  const Case cases[] = {
      {{0, 0, 0}, {80, 50, 10, 10}},
      {{3, 0, 0}, {110, 50, 10, 10}},
      {{0, 2, 0}, {80, 30, 10, 10}},
      {{-1, -2, 0}, {70, 70, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cell.x << ", " << c.cell.y);
    // Without this the previous case's tile would remain and the count of one would fail.
    layer.ClearAllTiles();
    layer.SetTile(c.cell, Marked(1));
    world.Step();
    auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->rect, c.rect);
    EXPECT_EQ(sprites[0]->rotation, 0);
    EXPECT_EQ(backend.TextureSize(sprites[0]->texture), (PixelSize{10, 10}));
  }
}

TEST_F(TilemapDrawingTest, ACameraAwayFromTheOriginAndLargerCellsMoveAndGrowTheRects) {
  Tilemap& layer = AddLayer();
  // Cell (1, 1) of size 2 × 1 starts at world (0, 0). Relative to the camera its left edge is -3
  // and its top -1, so the rect begins at 100 - 30 = 70 and 50 + 10 = 60.
  Camera::Main(world)->transform().SetPosition({3, 2, -10});
  board.GetComponent<Grid>()->SetCellSize({2, 1});
  layer.SetTile({1, 1, 0}, Marked(1));
  world.Step();
  auto sprites = Sprites();
  ASSERT_EQ(sprites.size(), 1u);
  // World x [0, 2] and y [0, 1] with the view's centre at (3, 2).
  EXPECT_EQ(sprites[0]->rect, (Rect{70, 60, 20, 10}));
  EXPECT_EQ(backend.TextureSize(sprites[0]->texture), (PixelSize{20, 10}));
}

TEST_F(TilemapDrawingTest, TheTopRowDrawsFirstAndEachRowLeftToRight) {
  Tilemap& layer = AddLayer();
  // Tiles are set out of order on purpose of the check: the ids follow the expected drawing order,
  // not the order of insertion.
  layer.SetTile({1, 0, 0}, Marked(4));
  layer.SetTile({0, -1, 0}, Marked(5));
  layer.SetTile({0, 0, 0}, Marked(3));
  layer.SetTile({1, 1, 0}, Marked(2));
  layer.SetTile({-1, 1, 0}, Marked(1));
  EXPECT_EQ(DrawnIds(), (std::vector{1, 2, 3, 4, 5}));
}

TEST_F(TilemapDrawingTest, SortingLayersAndOrdersDecideBetweenLayersAndSprites) {
  // Back becomes layer 1 and Front layer 2. Within Back the sprite's order of 1 falls between the
  // tilemaps' -1 and 2, so tilemaps and sprites must share one sorted list.
  SortingLayers::Of(world).Set({"Back", "Front"});
  AddLayer("Front", 0).SetTile({0, 0, 0}, Marked(1));
  AddLayer("Back", 2).SetTile({0, 0, 0}, Marked(2));
  AddLayer("Back", -1).SetTile({0, 0, 0}, Marked(3));
  Object& figure = world.CreateObject("figure");
  auto& sprite = figure.AddComponent<SpriteRenderer>();
  sprite.SetSprite("art/white.svg");
  sprite.SetColor({4, 255, 255, 255});
  sprite.SetSortingLayerName("Back");
  sprite.SetSortingOrder(1);
  EXPECT_EQ(DrawnIds(), (std::vector{3, 4, 2, 1}));
  EXPECT_EQ(Sprites()[0]->order, (DrawOrder{1, -1}));
  EXPECT_EQ(Sprites()[3]->order, (DrawOrder{2, 0}));
}

TEST_F(TilemapDrawingTest, TheLayerColourTintsEveryCellAndClearCellsAreSkipped) {
  Tilemap& layer = AddLayer();
  auto tile = std::make_shared<Tile>();
  tile->sprite = "art/white.svg";
  tile->color = {255, 128, 0, 255};
  layer.SetTile({0, 0, 0}, tile);
  // The same tile object is changed after cell (0, 0) took it. That cell must still draw with the
  // earlier colour, so a layer has to keep the values a tile had when it was set; following the
  // shared pointer would make both cells clear.
  tile->color = {255, 255, 255, 0};
  layer.SetTile({1, 0, 0}, tile);
  auto bare = std::make_shared<Tile>();  // no art
  layer.SetTile({2, 0, 0}, bare);
  layer.SetColor({128, 255, 255, 128});
  world.Step();
  auto sprites = Sprites();
  ASSERT_EQ(sprites.size(), 1u);
  // Channels multiply as fractions of 255: red 255 × 128 / 255 = 128, green 128 × 255 / 255 = 128,
  // blue 0, alpha 128.
  EXPECT_EQ(sprites[0]->color, (Color{128, 128, 0, 128}));
}

TEST_F(TilemapDrawingTest, CellsOffScreenAreSkipped) {
  Tilemap& layer = AddLayer();
  // The view spans cells x in [-8, 11] and y in [-4, 5] of this grid.
  layer.SetTile({11, 0, 0}, Marked(1));    // the last column inside
  // Column 12 spans world x from 10 to 11 and only touches the view's edge at 10; sharing an edge
  // does not count as visible. Tiles 3, 4 and 5 touch the other edges in the same way.
  layer.SetTile({12, 0, 0}, Marked(2));    // right of the view
  layer.SetTile({-9, 0, 0}, Marked(3));    // left of it
  layer.SetTile({0, 6, 0}, Marked(4));     // above
  layer.SetTile({0, -5, 0}, Marked(5));    // below
  layer.SetTile({-8, -4, 0}, Marked(6));   // the bottom-left corner inside
  layer.SetTile({40, -30, 0}, Marked(7));  // far away
  EXPECT_EQ(DrawnIds(), (std::vector{1, 6}));
}

TEST_F(TilemapDrawingTest, NothingIsDrawnWithoutAGridOrACamera) {
  Object& loose = world.CreateObject("loose");
  // This object has no parent and no Grid of its own, so its cell has no place in the world.
  loose.AddComponent<Tilemap>().SetTile({0, 0, 0}, Marked(1));
  Tilemap& layer = AddLayer();
  layer.SetTile({0, 0, 0}, Marked(2));
  EXPECT_EQ(DrawnIds(), std::vector{2});
  // The layer drew in the frame before, so this also shows that nothing lingers from it.
  Camera::Main(world)->SetEnabled(false);
  EXPECT_EQ(DrawnIds(), std::vector<int>{});
}

TEST_F(TilemapDrawingTest, DisabledInactiveAndDestroyedLayersDrawNothing) {
  Tilemap& disabled = AddLayer();
  Tilemap& inactive = AddLayer();
  Tilemap& destroyed = AddLayer();
  Tilemap& kept = AddLayer();
  disabled.SetTile({0, 0, 0}, Marked(1));
  inactive.SetTile({0, 0, 0}, Marked(2));
  destroyed.SetTile({0, 0, 0}, Marked(3));
  kept.SetTile({0, 0, 0}, Marked(4));
  // The layers share a sorting layer, an order and a cell, so only the order in which they were
  // enabled separates them.
  EXPECT_EQ(DrawnIds(), (std::vector{1, 2, 3, 4}));

  disabled.SetEnabled(false);
  inactive.object().SetActive(false);
  world.Destroy(destroyed.object());
  EXPECT_EQ(DrawnIds(), std::vector{4});
  // A second frame shows that the destroyed layer stays gone once its removal is complete.
  EXPECT_EQ(DrawnIds(), std::vector{4});

  disabled.SetEnabled(true);
  inactive.object().SetActive(true);
  // Layers enabled again join behind the one that stayed, as sprite renderers do.
  EXPECT_EQ(DrawnIds(), (std::vector{4, 1, 2}));
}

TEST_F(TilemapDrawingTest, ArtIsRasterisedAtTheCellsSizeOnScreen) {
  AddLayer().SetTile({0, 0, 0}, Marked(1));
  backend.SetOutputSize({400, 200});
  world.Step();
  auto sprites = Sprites();
  ASSERT_EQ(sprites.size(), 1u);
  // At 20 pixels a unit the cell's left edge is 200 - 2 × 20 = 160, and its top, at world y = 0,
  // is row 100.
  EXPECT_EQ(sprites[0]->rect, (Rect{160, 100, 20, 20}));
  EXPECT_EQ(backend.TextureSize(sprites[0]->texture), (PixelSize{20, 20}));
}

}  // namespace
}  // namespace tw::engine
