// The background layer and its tile kind: one shared tile re-pointed before each placement, so
// every cell keeps the sprite named when it was placed; sprites come from the tile's atlas.
#include "game/battle/tilemap/background_tilemap.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/resources.hpp"
#include "game/battle/tilemap/tilemap_layer_fixture.hpp"
#include "support/scratch_dir.hpp"

namespace tw::game {
namespace {

// Places named tiles through the background layer and reads back the sprite that the tilemap
// stored for each cell. DrawTile writes the name into the layer's one tile and then sets that tile
// on the cell; the tile looks the name up in its atlas while it is being placed. The map keeps the
// answer until the cell is refreshed, so an earlier cell would take on the latest name if
// something refreshed it. The small square image below stands behind every name the atlas knows.
constexpr std::string_view kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="4"/></svg>)";

class BackgroundTilemapTest : public testing::TilemapLayerTest<BackgroundTilemap> {
 protected:
  // The base fixture has already built the world, the grid and the layer when this body runs. The
  // atlas names a folder relative to the resources' root, so the root has to be the scratch
  // directory before a sprite is looked up.
  BackgroundTilemapTest() {
    for (const char* name : {"road", "grass", "pond"})
      art.Write(std::string("art/board/") + name + ".svg", kSquare);
    engine::Resources::SetRoot(art.path());
    layer->tileAsset = std::make_shared<AbstractTile>();
    layer->tileAsset->atlas = std::make_shared<engine::SpriteAtlas>("art/board");
  }
  platform::testing::ScratchDir art;
};

TEST_F(BackgroundTilemapTest, EachCellTakesTheSpriteNamedWhenItWasPlaced) {
  layer->DrawTile({0, 0, 0}, "road");
  layer->DrawTile({1, 0, 0}, "grass");
  layer->DrawTile({0, 1, 0}, "pond");
  EXPECT_EQ(tilemap->GetSprite({0, 0, 0}), "art/board/road.svg");
  EXPECT_EQ(tilemap->GetSprite({1, 0, 0}), "art/board/grass.svg");
  EXPECT_EQ(tilemap->GetSprite({0, 1, 0}), "art/board/pond.svg");
  // The tile itself remembers only the last name; the first two cells differ from it because their
  // sprites were stored earlier.
  EXPECT_EQ(layer->tileAsset->spriteName, "pond");
  // One tile object stands in every cell.
  EXPECT_EQ(tilemap->GetTile({0, 0, 0}), layer->tileAsset.get());
  EXPECT_EQ(tilemap->GetTile({1, 0, 0}), layer->tileAsset.get());
}

TEST_F(BackgroundTilemapTest, DrawTilesPlacesEntriesInOrderAndTheLaterOfTwoForACellWins) {
  const std::vector<AbstractTileData> tiles{
      {{2, 3, 0}, "road"}, {{4, 5, 0}, "grass"}, {{2, 3, 0}, "pond"}};
  layer->DrawTiles(tiles);
  EXPECT_EQ(tilemap->tileCount(), 2u);
  EXPECT_EQ(tilemap->GetSprite({2, 3, 0}), "art/board/pond.svg");
  EXPECT_EQ(tilemap->GetSprite({4, 5, 0}), "art/board/grass.svg");
  // An empty list adds nothing and does not clear what is already there.
  layer->DrawTiles({});
  EXPECT_EQ(tilemap->tileCount(), 2u);
}

TEST_F(BackgroundTilemapTest, ANameTheAtlasLacksShowsNothing) {
  layer->DrawTile({0, 0, 0}, "lava");
  layer->DrawTile({1, 0, 0}, "");
  // Joined to the atlas folder as a path, this would lead to the existing road.svg. It still finds
  // nothing, so names are matched as names and cannot climb out of the folder.
  layer->DrawTile({2, 0, 0}, "../board/road");
  // An unknown name still occupies its cell: the tile is set and only its sprite is empty.
  EXPECT_EQ(tilemap->tileCount(), 3u);
  EXPECT_EQ(tilemap->GetSprite({0, 0, 0}), "");
  EXPECT_EQ(tilemap->GetSprite({1, 0, 0}), "");
  EXPECT_EQ(tilemap->GetSprite({2, 0, 0}), "");
}

TEST_F(BackgroundTilemapTest, WithoutAnAtlasTheTileLeavesTheSpriteAsItIs) {
  layer->tileAsset->atlas = nullptr;
  layer->DrawTile({0, 0, 0}, "road");
  ASSERT_TRUE(tilemap->HasTile({0, 0, 0}));
  EXPECT_EQ(tilemap->GetSprite({0, 0, 0}), "");

  // A tile kind that paints first and then lets the board's tile decide.
  struct Painted : AbstractTile {
    void GetTileData(engine::Vec3Int cell, const engine::Tilemap& map,
                     engine::TileData& data) const override {
      data.sprite = "art/painted.svg";
      // Without an atlas the base leaves data.sprite alone, so the painted value survives; with
      // one, the base overwrites it.
      AbstractTile::GetTileData(cell, map, data);
    }
  };
  auto painted = std::make_shared<Painted>();
  painted->spriteName = "road";
  tilemap->SetTile({1, 0, 0}, painted);
  EXPECT_EQ(tilemap->GetSprite({1, 0, 0}), "art/painted.svg");
  painted->atlas = std::make_shared<engine::SpriteAtlas>("art/board");
  // Giving the tile an atlas does not touch the sprite already stored in the cell. The refresh
  // makes the map ask the tile again.
  tilemap->RefreshTile({1, 0, 0});
  EXPECT_EQ(tilemap->GetSprite({1, 0, 0}), "art/board/road.svg");
}

TEST_F(BackgroundTilemapTest, TheBoardsTileRefreshesOnlyItsOwnCell) {
  layer->DrawTile({0, 0, 0}, "road");
  layer->DrawTile({1, 0, 0}, "grass");
  layer->DrawTile({0, 0, 0}, "pond");  // a neighbour refreshed now would turn to pond
  EXPECT_EQ(tilemap->GetSprite({1, 0, 0}), "art/board/grass.svg");
  EXPECT_EQ(tilemap->GetSprite({0, 0, 0}), "art/board/pond.svg");
}

TEST_F(BackgroundTilemapTest, WithoutATileOrATilemapNothingIsPlaced) {
  layer->tileAsset = nullptr;
  layer->DrawTile({0, 0, 0}, "road");
  EXPECT_EQ(tilemap->tileCount(), 0u);
  // A fresh tile is supplied first, so that the missing tilemap is the only thing left to stop the
  // drawing.
  layer->tileAsset = std::make_shared<AbstractTile>();
  layer->tilemap = nullptr;
  layer->DrawTile({0, 0, 0}, "road");
  EXPECT_EQ(tilemap->tileCount(), 0u);
}

}  // namespace
}  // namespace tw::game
