// A board's tile layer in a world with a camera, for the tests of the layer kinds: a grid
// object, a tilemap on a child of it, and the layer component that draws on that tilemap.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/tilemap/cell_printer.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/world.hpp"

namespace tw::game::testing {

// The camera shows 200 × 100 pixels, 10 units tall (10 pixels a unit), centred on the origin;
// the grid object stands at the origin until a test moves it.
template <typename Layer>
class TilemapLayerTest : public ::testing::Test {
 protected:
  TilemapLayerTest() {
    Object& camera = world.CreateObject("camera");
    camera.transform().SetPosition({0, 0, -10});
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetOrthographicSize(5);
    lens.SetViewportSize({200, 100});
    grid = &board.AddComponent<engine::Grid>();
    engine::Object& object = world.CreateObject("layer");
    object.SetParent(&board);
    tilemap = &object.AddComponent<engine::Tilemap>();
    layer = &object.AddComponent<Layer>();
    layer->tilemap = tilemap;
  }

  using Object = engine::Object;

  engine::Camera& camera() { return *engine::Camera::Main(world); }

  // A plain tile whose art names it, so that a cell's sprite says which tile drew it.
  static std::shared_ptr<engine::Tile> Named(std::string sprite) {
    auto tile = std::make_shared<engine::Tile>();
    tile->sprite = std::move(sprite);
    return tile;
  }

  // Every cell of the square from `low` to `high` (inclusive) holds `sprite`, or is empty
  // when `sprite` is empty.
  ::testing::AssertionResult BlockIs(engine::Vec3Int low, engine::Vec3Int high,
                                     const std::string& sprite) {
    for (int y = low.y; y <= high.y; ++y)
      for (int x = low.x; x <= high.x; ++x) {
        engine::Vec3Int cell{x, y, 0};
        bool ok = sprite.empty() ? !tilemap->HasTile(cell) : tilemap->GetSprite(cell) == sprite;
        if (!ok)
          return ::testing::AssertionFailure()
                 << "cell (" << x << ", " << y << ") shows \"" << tilemap->GetSprite(cell)
                 << "\" (set: " << tilemap->HasTile(cell) << "), expected \"" << sprite << "\"";
      }
    return ::testing::AssertionSuccess();
  }

  engine::World world;
  engine::Object& board = world.CreateObject("board");
  engine::Grid* grid = nullptr;
  engine::Tilemap* tilemap = nullptr;
  Layer* layer = nullptr;
};

}  // namespace tw::game::testing
