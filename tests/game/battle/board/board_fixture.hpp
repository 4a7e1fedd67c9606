// A host with definitions, content templates, a content factory and a board object, and a
// gameplan drawn as an ASCII picture, shared by the board's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "game/battle/board/game_board.hpp"
#include "game/battle/board/game_tile_content_factory.hpp"
#include "game/battle/heroes/hero.hpp"
#include "game/data/definitions_fixture.hpp"
#include "game/data/gameplan_definition.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/plan_object_definition.hpp"

namespace tw::game::testing {

// Counts its frame updates.
class CountingHero : public Hero {
 public:
  int updates = 0;
  void GameUpdate() override { ++updates; }
};

// Shows its sprite name as the cell's art, so tests can read what each cell was given.
class NamedTile : public AbstractTile {
 public:
  void GetTileData(engine::Vec3Int, const engine::Tilemap&, engine::TileData& data) const override {
    data.sprite = spriteName;
  }
};

// Plan objects of the pictures, by character: def_id, role and background art.
struct PictureObject {
  char symbol;
  int defId;
  const char* assetName;
  Json fields;
};

inline const std::vector<PictureObject>& PictureObjects() {
  static const std::vector<PictureObject> objects{
      {'.', 1, "grass", Json::object()},
      {'D', 2, "exit", {{"ae_type", "exit"}}},
      {'#', 3, "rock", {{"is_blocker", 1}}},
      {'S', 4, "entrance", {{"ae_type", "entrance"}}},
      {'H', 5, "slot", {{"ae_type", "hero_slot"}, {"ae_id", 1}}},
  };
  return objects;
}

// A gameplan drawn top row first (the picture's last line is row 0), with the plan objects and
// one hero (def_id 1, attack range 3) it uses. Cell characters outside PictureObjects() are
// plan object ids that no record has; a space leaves the cell without a placement.
inline Json PictureDefinitions(const std::vector<std::string>& rows, int gameplanId = 7) {
  Json placements = Json::array();
  const int height = static_cast<int>(rows.size());
  const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
  int placementId = 100;
  for (int line = 0; line < height; ++line) {
    for (int x = 0; x < static_cast<int>(rows[line].size()); ++x) {
      char symbol = rows[line][x];
      if (symbol == ' ') continue;
      int planObject = 99;
      for (const PictureObject& object : PictureObjects())
        if (object.symbol == symbol) planObject = object.defId;
      placements.push_back(Record<PlanPlacementDefinition>({{"def_id", placementId++},
                                                            {"x", x},
                                                            {"y", height - 1 - line},
                                                            {"plan_object_def_id", planObject}}));
    }
  }
  Json planObjects = Json::array();
  for (const PictureObject& object : PictureObjects()) {
    Json fields = object.fields;
    fields["def_id"] = object.defId;
    fields["asset_name"] = object.assetName;
    planObjects.push_back(Record<PlanObjectDefinition>(fields));
  }
  return {{"Gameplans",
           {Record<GameplanDefinition>(
               {{"def_id", gameplanId}, {"size_x", width}, {"size_y", height}})}},
          {"Plan_placements", std::move(placements)},
          {"Plan_objects", std::move(planObjects)},
          {"Heroes", {Record<HeroDefinition>({{"def_id", 1}, {"attack_range", 3}})}}};
}

class BoardTest : public DefinitionsTest {
 protected:
  BoardTest() {
    RegisterContent("Empty", GameTileContentType::Empty);
    RegisterContent("Destination", GameTileContentType::Destination);
    RegisterContent("Wall", GameTileContentType::Wall);
    RegisterContent("SpawnPoint", GameTileContentType::SpawnPoint);
    world.templates().Register<CountingHero>(
        "Warrior", [](engine::Object& root) { root.AddComponent<CountingHero>(); });
    factory = std::make_shared<GameTileContentFactory>(world, "Contents");
    factory->emptyTemplate = "Empty";
    factory->destinationTemplate = "Destination";
    factory->wallTemplate = "Wall";
    factory->spawnPointTemplate = "SpawnPoint";
    factory->heroes = {{HeroType::Warrior_1, "Warrior"}};

    engine::World::BuildScope scope(world);
    engine::Object& boardObject = world.CreateObject("Board");
    boardObject.transform().SetPosition({2, 1, 0});
    boardObject.AddComponent<engine::Grid>();
    board = &boardObject.AddComponent<GameBoard>();
    engine::Object& background = boardObject.CreateChild("Background");
    backgroundLayer = &background.AddComponent<engine::Tilemap>();
    auto& backgroundTilemap = background.AddComponent<BackgroundTilemap>();
    backgroundTilemap.tilemap = backgroundLayer;
    backgroundTilemap.tileAsset = std::make_shared<NamedTile>();
    board->backgroundTilemap = &backgroundTilemap;
    engine::Object& arrows = boardObject.CreateChild("Arrows");
    arrowLayer = &arrows.AddComponent<engine::Tilemap>();
    auto& debugMap = arrows.AddComponent<NavigationDebugMap>();
    debugMap.tilemap = arrowLayer;
    board->navigationDebugMap = &debugMap;
  }

  void RegisterContent(const std::string& name, GameTileContentType type) {
    world.templates().Register<GameTileContent>(
        name, [type](engine::Object& root) { root.AddComponent<GameTileContent>().type = type; });
  }

  std::shared_ptr<GameplanDefinition> Gameplan(int gameplanId = 7) {
    return manager->GetDefinition<GameplanDefinition>(gameplanId);
  }

  // Installs the picture's definitions and builds the board from them.
  bool Build(const std::vector<std::string>& rows) {
    Install(PictureDefinitions(rows));
    return board->Initialize(*Gameplan(), *factory);
  }

  GameTile& At(int x, int y) { return *board->GetTile(engine::Vec3Int{x, y, 0}); }

  // What a cell of a built board holds, for tables of cells.
  struct CellContent {
    int x, y;
    GameTileContentType type;
    int planObject;
  };
  // The tile of the cell is at its grid position and holds a content of the kind and the plan
  // object of the table; the caller names the cell in a trace.
  void ExpectCellContent(const CellContent& cell) {
    const GameTile& tile = At(cell.x, cell.y);
    EXPECT_EQ(tile.GridPosition(), (engine::Vec3Int{cell.x, cell.y, 0}));
    EXPECT_EQ(tile.planObjectDefId(), cell.planObject);
    ASSERT_NE(tile.Content(), nullptr);
    EXPECT_EQ(tile.Content()->type, cell.type);
    EXPECT_EQ(tile.ContentType(), cell.type);
  }

  // The path directions as letters (N, E, S, W; * for a destination, - without a path), drawn
  // like the pictures: top row first.
  std::vector<std::string> DirectionPicture() {
    std::vector<std::string> rows;
    for (int y = board->size().y - 1; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < board->size().x; ++x) {
        const GameTile& tile = At(x, y);
        if (!tile.HasPath())
          row += '-';
        else if (tile.distance == 0)
          row += '*';
        else
          row += "NESW"[static_cast<int>(tile.PathDirection)];
      }
      rows.push_back(row);
    }
    return rows;
  }

  std::shared_ptr<GameTileContentFactory> factory;
  GameBoard* board = nullptr;
  engine::Tilemap* backgroundLayer = nullptr;
  engine::Tilemap* arrowLayer = nullptr;
};

}  // namespace tw::game::testing
