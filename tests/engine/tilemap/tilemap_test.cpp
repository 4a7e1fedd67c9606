// Tilemap cells: setting, erasing, clearing and refreshing, tiles that change between
// placements, and tiles whose look depends on their neighbours.
#include "engine/tilemap/tilemap.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object.hpp"
#include "engine/tilemap/cell_printer.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

// Shows "joined" while the cell to its right holds this same tile, "alone" otherwise, and
// refreshes its left neighbour whenever it comes or goes, as a road or a wall would.
class JoiningTile : public TileBase {
 public:
  // The match is on the tile object, not its type: a second JoiningTile instance to the right
  // would still give "alone". The answer comes from the layer as it is at this call, so it goes
  // stale when the right-hand cell changes, unless something asks for this cell again.
  void GetTileData(Vec3Int cell, const Tilemap& tilemap, TileData& data) const override {
    data.sprite = tilemap.GetTile(cell + Vec3Int{1, 0, 0}) == this ? "joined" : "alone";
  }
  // Only the cell to the left looks at this one, so it and the cell itself are the two to re-ask.
  // Both calls go to the layer's RefreshTile, not to the tile's; if the layer called back into
  // this method from there, the two would recurse without end.
  void RefreshTile(Vec3Int cell, Tilemap& tilemap) const override {
    tilemap.RefreshTile(cell);
    tilemap.RefreshTile(cell + Vec3Int{-1, 0, 0});
  }
};

// Counts what it is asked for, and where.
class CountingTile : public TileBase {
 public:
  void GetTileData(Vec3Int cell, const Tilemap&, TileData& data) const override {
    // Every request is kept in order, repeats included, so a test can compare the whole history
    // and not just a total.
    asked.push_back(cell);
    data.sprite = "counted";
  }
  // Mutable because GetTileData is const in the base class, yet has to record the call.
  mutable std::vector<Vec3Int> asked;
};

// The default colour is opaque white; tests that pass no colour compare against exactly these four
// values.
std::shared_ptr<Tile> MakeTile(std::string sprite, Color color = {255, 255, 255, 255}) {
  auto tile = std::make_shared<Tile>();
  tile->sprite = std::move(sprite);
  tile->color = color;
  return tile;
}

class TilemapTest : public ::testing::Test {
 protected:
  // Each call makes a new object with its own layer, so a test can ask for a second one. The world
  // owns the object, hence a reference and not a value.
  Tilemap& MakeTilemap() { return world.CreateObject("layer").AddComponent<Tilemap>(); }
  World world;
  // Must stay below world: members are initialised in order of declaration, and this initialiser
  // already creates an object in it.
  Tilemap& tilemap = MakeTilemap();
};

TEST_F(TilemapTest, SetTilesAreFoundWithTheirDataAndOthersAreEmpty) {
  auto grass = MakeTile("grass.svg", {10, 20, 30, 40});
  tilemap.SetTile({1, 2, 0}, grass);
  tilemap.SetTile({-3, -4, 0}, grass);
  EXPECT_EQ(tilemap.tileCount(), 2u);
  EXPECT_EQ(tilemap.GetTile({1, 2, 0}), grass.get());
  EXPECT_TRUE(tilemap.HasTile({-3, -4, 0}));
  EXPECT_EQ(tilemap.GetSprite({1, 2, 0}), "grass.svg");
  // ASSERT and not EXPECT, since the next line dereferences the pointer.
  ASSERT_NE(tilemap.GetTileData({1, 2, 0}), nullptr);
  EXPECT_EQ(tilemap.GetTileData({1, 2, 0})->color, (Color{10, 20, 30, 40}));

  // Near misses for the tile at (1, 2, 0): x and y swapped, the same x and y at another z, and the
  // origin, which was never set. An empty cell answers with null pointers and an empty sprite.
  for (Vec3Int empty : {Vec3Int{2, 1, 0}, Vec3Int{1, 2, 1}, Vec3Int{0, 0, 0}}) {
    EXPECT_FALSE(tilemap.HasTile(empty));
    EXPECT_EQ(tilemap.GetTile(empty), nullptr);
    EXPECT_EQ(tilemap.GetTileData(empty), nullptr);
    EXPECT_EQ(tilemap.GetSprite(empty), "");
  }
}

TEST_F(TilemapTest, ANullTileErasesAndClearAllTilesEmptiesTheLayer) {
  auto grass = MakeTile("grass.svg");
  tilemap.SetTile({0, 0, 0}, grass);
  tilemap.SetTile({1, 0, 0}, grass);
  tilemap.SetTile({0, 0, 0}, nullptr);
  EXPECT_FALSE(tilemap.HasTile({0, 0, 0}));
  EXPECT_TRUE(tilemap.HasTile({1, 0, 0}));
  tilemap.SetTile({5, 5, 0}, nullptr);  // erasing an empty cell is harmless
  EXPECT_EQ(tilemap.tileCount(), 1u);

  tilemap.SetTile({2, 0, 0}, grass);
  tilemap.ClearAllTiles();
  EXPECT_EQ(tilemap.tileCount(), 0u);
  EXPECT_FALSE(tilemap.HasTile({1, 0, 0}));
  tilemap.SetTile({1, 0, 0}, grass);  // a cleared layer takes tiles again
  EXPECT_EQ(tilemap.GetSprite({1, 0, 0}), "grass.svg");
}

TEST_F(TilemapTest, TheLayerKeepsItsTilesAliveAfterTheCallerLetsGo) {
  std::weak_ptr<Tile> watched;
  {
    auto rock = MakeTile("rock.svg");
    watched = rock;
    tilemap.SetTile({0, 0, 0}, rock);
  }
  // The local shared pointer is gone after the block, so only the layer's own share can keep the
  // tile alive here.
  ASSERT_FALSE(watched.expired());
  EXPECT_EQ(tilemap.GetTile({0, 0, 0}), watched.lock().get());
  // Erasing drops the last share, so the tile dies at once. Anything else still holding it would
  // make the next check fail.
  tilemap.SetTile({0, 0, 0}, nullptr);
  EXPECT_TRUE(watched.expired());
}

TEST_F(TilemapTest, EachCellKeepsWhatItsTileGaveWhenPlacedUntilRefreshed) {
  auto shared = MakeTile("road.svg");
  tilemap.SetTile({0, 0, 0}, shared);
  // Changes the one tile object both cells use. Cell (0, 0, 0) was filled in before this and keeps
  // "road.svg"; cell (1, 0, 0) is set afterwards and gets "gate.svg".
  shared->sprite = "gate.svg";
  shared->color = {1, 2, 3, 4};
  tilemap.SetTile({1, 0, 0}, shared);
  EXPECT_EQ(tilemap.GetSprite({0, 0, 0}), "road.svg");
  EXPECT_EQ(tilemap.GetTileData({0, 0, 0})->color, (Color{255, 255, 255, 255}));
  EXPECT_EQ(tilemap.GetSprite({1, 0, 0}), "gate.svg");

  tilemap.RefreshTile({0, 0, 0});  // re-asks the tile
  EXPECT_EQ(tilemap.GetSprite({0, 0, 0}), "gate.svg");
  EXPECT_EQ(tilemap.GetTileData({0, 0, 0})->color, (Color{1, 2, 3, 4}));
  tilemap.RefreshTile({9, 9, 0});  // an empty cell stays empty
  EXPECT_FALSE(tilemap.HasTile({9, 9, 0}));
}

TEST_F(TilemapTest, TilesAreAskedForTheCellTheyStandInEachTimeItIsSetOrRefreshed) {
  auto counting = std::make_shared<CountingTile>();
  tilemap.SetTile({2, 3, 0}, counting);
  tilemap.SetTile({2, 3, 0}, counting);  // setting the same tile again asks again
  tilemap.RefreshTile({2, 3, 0});
  tilemap.SetTile({-1, 0, 0}, counting);
  // Two sets and one refresh at (2, 3, 0), then one set at (-1, 0, 0): four operations, four
  // requests. An extra or skipped request would change the list.
  EXPECT_EQ(counting->asked, (std::vector<Vec3Int>{{2, 3, 0}, {2, 3, 0}, {2, 3, 0}, {-1, 0, 0}}));
  EXPECT_EQ(tilemap.GetSprite({-1, 0, 0}), "counted");
}

TEST_F(TilemapTest, TheBaseTileShowsNothingAndTheSameTileMayStandInTwoLayers) {
  tilemap.SetTile({0, 0, 0}, std::make_shared<TileBase>());
  // A cell with a tile that shows nothing is still occupied: its data exists, with an empty
  // sprite, whereas an empty cell has no data at all.
  ASSERT_NE(tilemap.GetTileData({0, 0, 0}), nullptr);
  EXPECT_EQ(tilemap.GetSprite({0, 0, 0}), "");
  EXPECT_EQ(tilemap.GetTileData({0, 0, 0})->color, (Color{255, 255, 255, 255}));

  Tilemap& other = MakeTilemap();
  auto pond = MakeTile("pond.svg");
  tilemap.SetTile({1, 1, 0}, pond);
  other.SetTile({1, 1, 0}, pond);
  // Erasing in one layer must leave the other layer's cell and its share of the tile alone.
  tilemap.SetTile({1, 1, 0}, nullptr);
  EXPECT_EQ(other.GetSprite({1, 1, 0}), "pond.svg");
}

TEST_F(TilemapTest, NeighboursRefreshWhenATileComesGoesOrIsReplaced) {
  auto road = std::make_shared<JoiningTile>();
  tilemap.SetTile({0, 0, 0}, road);
  EXPECT_EQ(tilemap.GetSprite({0, 0, 0}), "alone");
  // Setting the right-hand road re-asks cell (0, 0, 0) through JoiningTile::RefreshTile. The new
  // tile must already be in its cell by then, or the left road would still see nothing there.
  tilemap.SetTile({1, 0, 0}, road);
  EXPECT_EQ(tilemap.GetSprite({0, 0, 0}), "joined");
  EXPECT_EQ(tilemap.GetSprite({1, 0, 0}), "alone");

  // The leaving tile's refresh has to run after its cell is emptied; run earlier, the left road
  // would still find its neighbour and stay "joined".
  tilemap.SetTile({1, 0, 0}, nullptr);
  EXPECT_EQ(tilemap.GetSprite({0, 0, 0}), "alone");

  // A plain tile refreshes only its own cell: the road that leaves must refresh its neighbour.
  tilemap.SetTile({1, 0, 0}, road);
  tilemap.SetTile({1, 0, 0}, MakeTile("grass.svg"));
  EXPECT_EQ(tilemap.GetSprite({0, 0, 0}), "alone");
  EXPECT_EQ(tilemap.GetSprite({1, 0, 0}), "grass.svg");
}

TEST_F(TilemapTest, WithoutAGridCellsAreUnitSquaresFromTheOrigin) {
  EXPECT_EQ(tilemap.layoutGrid(), nullptr);
  // Cells are found by rounding down: -0.5 falls in cell -1, where cutting off the fraction would
  // give 0. The centre is the cell plus a half, so -1 gives -0.5 and 2 gives 2.5.
  EXPECT_EQ(tilemap.WorldToCell({-0.5f, 2.5f, 0}), (Vec3Int{-1, 2, 0}));
  Vec3 centre = tilemap.GetCellCenterWorld({-1, 2, 0});
  EXPECT_FLOAT_EQ(centre.x, -0.5f);
  EXPECT_FLOAT_EQ(centre.y, 2.5f);
}

TEST_F(TilemapTest, TheLayoutGridIsOnTheObjectOrTheNearestAncestor) {
  Object& board = world.CreateObject("board");
  board.transform().SetPosition({-4, -6, 0});
  Grid& outer = board.AddComponent<Grid>();
  Object& middle = world.CreateObject("middle");
  middle.SetParent(&board);
  Object& layer = world.CreateObject("layer");
  layer.SetParent(&middle);
  Tilemap& nested = layer.AddComponent<Tilemap>();
  // The middle object has no grid yet, so the search has to go past it to the board.
  EXPECT_EQ(nested.layoutGrid(), &outer);
  // The board stands at (-4, -6), so the point is (0.5, 0.5) from its origin, inside cell (0, 0).
  // Back the other way, row 11 has its centre at 11.5 - 6 = 5.5.
  EXPECT_EQ(nested.WorldToCell({-3.5f, -5.5f, 0}), (Vec3Int{0, 0, 0}));
  EXPECT_FLOAT_EQ(nested.GetCellCenterWorld({7, 11, 0}).y, 5.5f);

  // A grid added later and nearer must win, even though the layer has already answered with the
  // outer one.
  Grid& inner = middle.AddComponent<Grid>();
  EXPECT_EQ(nested.layoutGrid(), &inner);
}

}  // namespace
}  // namespace tw::engine
