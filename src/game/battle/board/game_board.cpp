// Building the board from a gameplan, the path search, and the content edits.
#include "game/battle/board/game_board.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "game/battle/board/game_tile_content_factory.hpp"
#include "game/battle/heroes/hero.hpp"
#include "game/data/data_error.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/gameplan_definition.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/plan_object_definition.hpp"
#include "game/data/route_search.hpp"

namespace tw::game {
namespace {

// How many unreachable tiles the warning names before it only counts the rest.
constexpr size_t kListedUnreachable = 10;

}  // namespace

void GameBoard::Awake() {
  // A grid assigned beforehand is kept. If the object has none either, the reference stays empty
  // and the board falls back to 1 x 1 cells measured from its own transform.
  if (!grid) grid = GetComponent<engine::Grid>();
}

bool GameBoard::Initialize(const GameplanDefinition& gamePlanDef,
                           GameTileContentFactory& contentFactory) {
  Clear();
  buildError_.clear();
  // This must be set before CheckBuildable, which looks up hero templates through contentFactory_.
  contentFactory_ = &contentFactory;
  // The size is checked first: the cell map of a bad size would log an error of its own.
  std::vector<int32_t> planObjectIds;
  if (gamePlanDef.HasValidSize()) planObjectIds = gamePlanDef.GetPlanObjectDefIds();
  // Everything that can be checked from the definitions is checked before a single tile exists, so
  // most bad gameplans fail without creating any content. With an invalid size the id list is
  // still empty, which is harmless because CheckBuildable returns on the size before it reads the
  // list.
  if (std::string error = CheckBuildable(gamePlanDef, planObjectIds); !error.empty())
    return Fail(std::move(error));
  LayOutTiles({gamePlanDef.size_x, gamePlanDef.size_y});
  // PlaceContents has already gone through Fail when it returns false, so the board is cleared and
  // the error logged by then.
  if (!PlaceContents(gamePlanDef, planObjectIds)) return false;
  if (!FindPaths()) WarnUnreachable();
  return true;
}

std::string GameBoard::CheckBuildable(const GameplanDefinition& gamePlanDef,
                                      const std::vector<int32_t>& planObjectIds) const {
  const int32_t planId = gamePlanDef.def_id;
  if (!gamePlanDef.HasValidSize())
    return fmt::format("gameplan {} cannot be built: its size {} x {} is not 1 to {} cells", planId,
                       gamePlanDef.size_x, gamePlanDef.size_y, GameplanDefinition::kMaxCells);
  bool hasSpawnPoint = false;
  for (int32_t y = 0; y < gamePlanDef.size_y; ++y) {
    for (int32_t x = 0; x < gamePlanDef.size_x; ++x) {
      // Ids are stored row by row: on a board 5 wide, cell (2, 1) is entry 2 + 1 * 5 = 7. Tiles
      // use the same order, which lets PlaceContents pair both lists by index.
      const int32_t id =
          planObjectIds[static_cast<size_t>(x) +
                        static_cast<size_t>(y) * static_cast<size_t>(gamePlanDef.size_x)];
      if (id == 0)
        return fmt::format("gameplan {} cannot be built: cell ({}, {}) has no plan object", planId,
                           x, y);
      auto planObject = gamePlanDef.GetPlanObject(id);
      if (!planObject)
        return fmt::format(
            "gameplan {} cannot be built: cell ({}, {}) names plan object {}, which is not in "
            "the definitions",
            planId, x, y, id);
      const GameTileContentType type = planObject->Type();
      hasSpawnPoint = hasSpawnPoint || type == GameTileContentType::SpawnPoint;
      // Only hero slots need the further checks below, because they name a second definition and a
      // template that must both exist.
      if (type != GameTileContentType::Hero) continue;
      auto hero = gamePlanDef.GetDefinition<HeroDefinition>(planObject->ae_id);
      if (!hero)
        return fmt::format(
            "gameplan {} cannot be built: the hero slot (plan object {}) on cell ({}, {}) names "
            "hero {}, which is not in the definitions",
            planId, id, x, y, planObject->ae_id);
      if (!contentFactory_->FindHeroMapping(hero->def_id))
        return fmt::format(
            "gameplan {} cannot be built: hero {} on cell ({}, {}) has no template in the "
            "content factory's hero table",
            planId, hero->def_id, x, y);
    }
  }
  if (!hasSpawnPoint)
    return fmt::format("gameplan {} cannot be built: no cell holds a spawn point (\"{}\")", planId,
                       PlanObjectDefinition::Entrance_AT_Type);
  return {};
}

void GameBoard::LayOutBare(BoardSize size) {
  Clear();
  buildError_.clear();
  // A null factory is what marks a bare board: SetContent then records only the content type and
  // creates no object.
  contentFactory_ = nullptr;
  LayOutTiles(size);
}

void GameBoard::AddBareSpawnPoint(GameTile& tile) {
  tile.SetBareContentType(GameTileContentType::SpawnPoint);
  spawnPoints_.push_back(&tile);
}

void GameBoard::LayOutTiles(BoardSize size) {
  size_ = size;
  const size_t count = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
  assert(count <= std::numeric_limits<uint32_t>::max() && "the search queues 32-bit indexes");
  layout_.origin = GridOrigin();
  layout_.cellSize = grid ? grid->cellSize() : engine::Vec2{1, 1};
  layout_.columns = size.x;
  layout_.rows = size.y;
  layout_.contents.assign(count, {});
  layout_.planObjectDefIds.assign(count, 0);
  // Each tile is a copy of one prototype holding a pointer to layout_. The base address is taken
  // only after this assignment, since assigning may reallocate the array.
  tiles_.assign(count, GameTile(layout_));
  layout_.base = tiles_.data();
  // The extra kRouteSearchPrefetch entries are room for the search to read ahead past the last
  // tile; they never count as queued tiles.
  searchFront_.assign(count + kRouteSearchPrefetch, 0);
  for (int32_t y = 0; y < size.y; ++y) {
    for (int32_t x = 0; x < size.x; ++x) {
      GameTile& tile = tiles_[static_cast<size_t>(x) + static_cast<size_t>(y) * size.x];
      // Linking each tile only to its west and south neighbours joins every adjacent pair exactly
      // once, and both of those tiles come earlier in the array. Without the x > 0 test, the first
      // tile of a row would be linked to the last tile of the row before.
      if (x > 0) GameTile::MakeEastWestNeighbours(tile, *(&tile - 1));
      if (y > 0) GameTile::MakeNorthSouthNeighbors(tile, *(&tile - size.x));
      // This gives a checkerboard: (0, 0) yields 0 and is false, (1, 0) yields 1 and is true, (1,
      // 1) yields 0 again.
      tile.IsAlternative = ((x ^ y) & 1) != 0;
    }
  }
}

bool GameBoard::PlaceContents(const GameplanDefinition& gamePlanDef,
                              const std::vector<int32_t>& planObjectIds) {
  for (size_t i = 0; i < tiles_.size(); ++i) {
    GameTile& tile = tiles_[i];
    auto planObject = gamePlanDef.GetPlanObject(planObjectIds[i]);
    // The plan object is dereferenced without a test because CheckBuildable has already found one
    // for every cell.
    layout_.planObjectDefIds[i] = planObject->def_id;
    const engine::Vec3Int cell = tile.GridPosition();
    const GameTileContentType type = planObject->Type();
    if (type == GameTileContentType::Hero) {
      Hero* hero =
          contentFactory_->Get(gamePlanDef.GetDefinition<HeroDefinition>(planObject->ae_id));
      if (!hero)
        return Fail(
            fmt::format("gameplan {} cannot be built: the hero of cell ({}, {}) could "
                        "not be made from its template",
                        gamePlanDef.def_id, cell.x, cell.y));
      tile.Content(hero);
      // Only heroes join the updating list, so GameUpdate calls them in tile order, row by row
      // from y = 0.
      updatingContent_.emplace_back(hero);
    } else {
      SetContent(tile, type);
      // SetContent returns nothing, so a template that could not be made shows up here as a tile
      // with no content.
      if (!tile.Content())
        return Fail(fmt::format(
            "gameplan {} cannot be built: the content of cell ({}, {}) could not be made from "
            "its template",
            gamePlanDef.def_id, cell.x, cell.y));
      if (type == GameTileContentType::Destination) destinationPoints_.push_back(&tile);
      if (type == GameTileContentType::SpawnPoint) spawnPoints_.push_back(&tile);
    }
    if (backgroundTilemap) backgroundTilemap->DrawTile(cell, planObject->asset_name);
  }
  return true;
}

bool GameBoard::Fail(std::string error) {
  // Clearing first drops whatever a half-finished PlaceContents had made. Clear leaves buildError_
  // alone, so the message survives for buildError().
  Clear();
  buildError_ = std::move(error);
  LogDataError("{}", buildError_);
  return false;
}

void GameBoard::Clear() {
  // Contents are released while the tiles and layout_ are still intact, because a tile finds its
  // cold data in layout_ by its own address. The spawn and destination lists hold pointers into
  // tiles_ and have to be emptied along with it.
  for (GameTile& tile : tiles_) tile.Content(nullptr);
  tiles_.clear();
  layout_.contents.clear();
  layout_.planObjectDefIds.clear();
  searchFront_.clear();
  spawnPoints_.clear();
  destinationPoints_.clear();
  updatingContent_.clear();
  size_ = {};
  if (backgroundTilemap && backgroundTilemap->tilemap) backgroundTilemap->tilemap->ClearAllTiles();
  if (navigationDebugMap) navigationDebugMap->Hide();
}

template <typename IsDestination>
size_t GameBoard::Search(GameTile* tiles, uint32_t* front, IsDestination isDestination) const {
  // The length comes from tiles_, so a copy passed in must have exactly as many tiles as the
  // board, in the same order.
  return SearchRoutes(std::span<GameTile>(tiles, tiles_.size()), front, size_.x, isDestination);
}

bool GameBoard::FindPaths() {
  const size_t reached = Search(tiles_.data(), searchFront_.data(), [this](size_t index) {
    return tiles_[index].ContentType() == GameTileContentType::Destination;
  });
  // Every tile that got a path entered the queue once, blocked ones included: a full queue
  // means that no tile was left without a path.
  if (reached == 0 || reached != tiles_.size()) return false;
  if (showPaths_ && navigationDebugMap) navigationDebugMap->Show(tiles_);
  return true;
}

PathField GameBoard::Snapshot(std::span<const GameTile> tiles, BoardSize size, bool complete) {
  PathField field;
  field.columns = size.x;
  field.rows = size.y;
  field.complete = complete;
  field.distance.reserve(tiles.size());
  field.direction.reserve(tiles.size());
  for (const GameTile& tile : tiles) {
    // Tiles without a path get the kNoPath marker in place of their stored distance, so readers of
    // the field need not know how the search marks them.
    field.distance.push_back(tile.HasPath() ? tile.distance : PathField::kNoPath);
    field.direction.push_back(tile.PathDirection);
  }
  return field;
}

PathField GameBoard::CurrentPaths() const {
  const bool complete = std::all_of(tiles_.begin(), tiles_.end(),
                                    [](const GameTile& tile) { return tile.HasPath(); });
  // all_of is true for an empty range, so an empty board has to be ruled out separately.
  return Snapshot(tiles_, size_, complete && !tiles_.empty());
}

PathField GameBoard::PreviewToggleDestination(engine::Vec3Int cell) const {
  if (cell.x < 0 || cell.x >= size_.x || cell.y < 0 || cell.y >= size_.y) return CurrentPaths();
  const size_t toggled = static_cast<size_t>(cell.x) + static_cast<size_t>(cell.y) * size_.x;
  const GameTileContentType type = tiles_[toggled].ContentType();
  if (type != GameTileContentType::Destination && type != GameTileContentType::Empty)
    return CurrentPaths();
  // The copies keep their links and blocking; only the paths the search writes differ. The
  // toggled tile is Empty or a destination either way, neither of which blocks.
  std::vector<GameTile> copy(tiles_.begin(), tiles_.end());
  // The preview needs its own queue, as long as the board's including the read-ahead room, because
  // this method may not write to searchFront_.
  std::vector<uint32_t> front(searchFront_.size(), 0);
  const size_t reached = Search(copy.data(), front.data(), [&](size_t index) {
    const bool destination = tiles_[index].ContentType() == GameTileContentType::Destination;
    // The toggle exists only in this predicate: the clicked index reports the opposite of its real
    // type, while all others are read from the unchanged board.
    return index == toggled ? !destination : destination;
  });
  const bool complete = reached != 0 && reached == tiles_.size();
  // A removed destination that would cut a tile off is put back, as the toggle does.
  if (!complete && type == GameTileContentType::Destination) return CurrentPaths();
  return Snapshot(copy, size_, complete);
}

void GameBoard::WarnUnreachable() const {
  std::string listed;
  size_t unreachable = 0;
  for (const GameTile& tile : tiles_) {
    if (tile.HasPath()) continue;
    // With 13 unreachable tiles, the first 10 are named and the line ends in "and 3 more".
    if (++unreachable <= kListedUnreachable)
      listed += fmt::format("{}({}, {})", listed.empty() ? "" : ", ", tile.GridPosition().x,
                            tile.GridPosition().y);
  }
  if (unreachable > kListedUnreachable)
    listed += fmt::format(" and {} more", unreachable - kListedUnreachable);
  engine::log::Warning("The board has {} tiles that reach no destination: {}", unreachable, listed);
}

GameTile* GameBoard::GetTile(engine::Vec3 worldPoint) {
  const engine::Vec3 point{worldPoint.x, worldPoint.y, 0};
  if (grid) return GetTile(grid->WorldToCell(point));
  const engine::Vec3 origin = GridOrigin();
  // Rounding down matters left of and below the origin: an offset of -0.5 becomes cell -1 and is
  // rejected as off the board, whereas a plain cast would give cell 0. Cells are one unit wide
  // here, matching the size LayOutTiles uses without a grid.
  return GetTile(engine::Vec3Int{static_cast<int32_t>(std::floor(point.x - origin.x)),
                                 static_cast<int32_t>(std::floor(point.y - origin.y)), 0});
}

GameTile* GameBoard::GetTile(engine::Vec3Int cell) {
  // After Clear the size is 0 x 0, so every cell is refused and the empty array is never indexed.
  if (cell.x < 0 || cell.x >= size_.x || cell.y < 0 || cell.y >= size_.y) return nullptr;
  return &tiles_[static_cast<size_t>(cell.x) + static_cast<size_t>(cell.y) * size_.x];
}

void GameBoard::SetContent(GameTile& tile, GameTileContentType type) {
  tile.Content(contentFactory_ ? contentFactory_->Get(type) : nullptr);
  if (!contentFactory_) tile.SetBareContentType(type);
}

void GameBoard::ToggleDestination(GameTile& tile) {
  if (tile.ContentType() == GameTileContentType::Destination) {
    SetContent(tile, GameTileContentType::Empty);
    // Removing a destination can leave tiles without a path. The second search after the undo is
    // needed because the failed one has already replaced the stored paths.
    if (!FindPaths()) {
      SetContent(tile, GameTileContentType::Destination);
      FindPaths();
    }
  } else if (tile.ContentType() == GameTileContentType::Empty) {
    SetContent(tile, GameTileContentType::Destination);
    // The result is ignored because one more destination cannot cut off a tile that had a path.
    FindPaths();
  }
}

void GameBoard::ToggleWall(GameTile& tile) {
  if (tile.ContentType() == GameTileContentType::Wall) {
    SetContent(tile, GameTileContentType::Empty);
    FindPaths();
  } else if (tile.ContentType() == GameTileContentType::Empty) {
    SetContent(tile, GameTileContentType::Wall);
    // A new wall may close the last way to a destination, so it is kept only if every tile still
    // has a path; taking a wall away needs no such test.
    if (!FindPaths()) {
      SetContent(tile, GameTileContentType::Empty);
      FindPaths();
    }
  }
}

void GameBoard::ToggleSpawnPoint(GameTile& tile) {
  if (tile.ContentType() == GameTileContentType::SpawnPoint) {
    // The last spawn point cannot be toggled off, which keeps the rule CheckBuildable enforces at
    // load.
    if (spawnPoints_.size() <= 1) return;
    // Matching by address works because tiles do not move between builds.
    std::erase(spawnPoints_, &tile);
    SetContent(tile, GameTileContentType::Empty);
  } else if (tile.ContentType() == GameTileContentType::Empty) {
    SetContent(tile, GameTileContentType::SpawnPoint);
    spawnPoints_.push_back(&tile);
  }
}

void GameBoard::GameUpdate() {
  // The list holds Refs, which read empty once their object is destroyed, so contents that are
  // gone are skipped without being removed from the list.
  for (const engine::Ref<GameTileContent>& content : updatingContent_)
    if (GameTileContent* live = content.get()) live->GameUpdate();
}

void GameBoard::SetShowPaths(bool value) {
  showPaths_ = value;
  // Restoring the normal view applies the new flag at once, and also ends any preview being shown.
  EndPathPreview();
}

void GameBoard::ShowPathPreview(const PathField& paths) {
  if (!navigationDebugMap) return;
  std::vector<engine::Vec3Int> starts;
  for (const GameTile* spawn : spawnPoints_) starts.push_back(spawn->GridPosition());
  navigationDebugMap->ShowRoutes(paths, starts);
}

void GameBoard::EndPathPreview() {
  if (!navigationDebugMap) return;
  if (showPaths_)
    navigationDebugMap->Show(tiles_);
  else
    navigationDebugMap->Hide();
}

engine::Vec3 GameBoard::GridOrigin() const {
  // LayOutTiles and GetTile both take the origin from here, so tile centres and point lookups
  // agree on where cell (0, 0) starts.
  return grid ? grid->transform().position() : transform().position();
}

}  // namespace tw::game
