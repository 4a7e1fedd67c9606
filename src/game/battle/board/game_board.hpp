// The battle's board: a rectangle of tiles built from a gameplan, the breadth-first path search
// from its destinations, the per-frame list of contents that act, and content edits that undo
// themselves when they would cut a tile off.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/tilemap/grid.hpp"
#include "game/battle/board/board_layout.hpp"
#include "game/battle/board/game_tile.hpp"
#include "game/battle/board/game_tile_content.hpp"
#include "game/battle/board/large_array_allocator.hpp"
#include "game/battle/board/navigation_debug_map.hpp"
#include "game/battle/board/path_field.hpp"
#include "game/battle/tilemap/background_tilemap.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class GameplanDefinition;
class GameTileContentFactory;

// Columns (x) and rows (y).
struct BoardSize {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const BoardSize&) const = default;
};

class GameBoard : public engine::Component {
  TW_REGISTER_CLASS(GameBoard, engine::Component)

 public:
  // Found on the board's own object when not set.
  engine::Ref<engine::Grid> grid;
  // Null refs: nothing is drawn.
  engine::Ref<NavigationDebugMap> navigationDebugMap;
  engine::Ref<BackgroundTilemap> backgroundTilemap;

  // Builds the board from the gameplan and runs the search (a board on which some tile cannot
  // reach a destination still loads, with a warning). False, after one logged error, when the
  // gameplan cannot be built; the board is then empty. Replaces any earlier board.
  bool Initialize(const GameplanDefinition& gamePlanDef, GameTileContentFactory& contentFactory);
  // Why the last Initialize failed; empty after a success.
  const std::string& buildError() const { return buildError_; }

  // Lays out an open board of `size` without definitions or engine contents (benchmarks, tools):
  // every tile empty, no factory; tiles may take bare content types before FindPaths.
  void LayOutBare(BoardSize size);
  // Makes a tile of a bare board a spawn point (before FindPaths).
  void AddBareSpawnPoint(GameTile& tile);

  // Every tile's path to its nearest destination; true when every tile has one.
  bool FindPaths();
  // The paths as the last search left them.
  PathField CurrentPaths() const;
  // The paths that ToggleDestination on that cell would leave (the same search, undone as it
  // would be undone), searched on a copy of the tiles: the board itself does not change. The
  // current paths for a cell the toggle leaves alone.
  PathField PreviewToggleDestination(engine::Vec3Int cell) const;

  // None off the board. The world point's z is taken as 0; the cell's z is ignored.
  GameTile* GetTile(engine::Vec3 worldPoint);
  GameTile* GetTile(engine::Vec3Int cell);

  int SpawnPointCount() const { return static_cast<int>(spawnPoints_.size()); }
  GameTile& GetSpawnPoint(int index) { return *spawnPoints_.at(static_cast<size_t>(index)); }
  int DestinationPointCount() const { return static_cast<int>(destinationPoints_.size()); }
  GameTile& GetDestinationPoint(int index) {
    return *destinationPoints_.at(static_cast<size_t>(index));
  }

  // Content edits; the destination and wall edits re-run the search and undo themselves when it
  // fails.
  void ToggleDestination(GameTile& tile);
  void ToggleWall(GameTile& tile);
  void ToggleSpawnPoint(GameTile& tile);

  // GameUpdate of every content in the updating list, in order; once per frame.
  void GameUpdate();

  bool ShowPaths() const { return showPaths_; }
  // True draws the arrows at once, false clears them.
  void SetShowPaths(bool value);
  // Draws, in the arrows' layer, the routes from every spawn point along `paths` in place of
  // what it showed; EndPathPreview puts back what SetShowPaths asks for.
  void ShowPathPreview(const PathField& paths);
  void EndPathPreview();

  BoardSize size() const { return size_; }
  std::span<GameTile> tiles() { return tiles_; }
  std::span<const GameTile> tiles() const { return tiles_; }
  const std::vector<engine::Ref<GameTileContent>>& updatingContent() const {
    return updatingContent_;
  }

 protected:
  void Awake() override;

 private:
  // Tiles, links and positions of an empty board of `size`.
  void LayOutTiles(BoardSize size);
  // The reason the gameplan cannot be built, or empty when it can.
  std::string CheckBuildable(const GameplanDefinition& gamePlanDef,
                             const std::vector<int32_t>& planObjectIds) const;
  // Fills the laid-out tiles with contents; false (with buildError_ set) when a content cannot
  // be made.
  bool PlaceContents(const GameplanDefinition& gamePlanDef,
                     const std::vector<int32_t>& planObjectIds);
  bool Fail(std::string error);
  // Recycles every content and forgets every tile.
  void Clear();
  void SetContent(GameTile& tile, GameTileContentType type);
  // Seeds the queue with the tiles at whose indexes `isDestination` is true (clearing the other
  // tiles' paths) and runs it dry over `tiles` (the board's or a copy of them); returns how many
  // tiles entered it, 0 without a destination.
  template <typename IsDestination>
  size_t Search(GameTile* tiles, uint32_t* front, IsDestination isDestination) const;
  static PathField Snapshot(std::span<const GameTile> tiles, BoardSize size, bool complete);
  void WarnUnreachable() const;
  engine::Vec3 GridOrigin() const;

  BoardSize size_;
  // Geometry and cold per-tile data that every tile points to; it never moves, as the board
  // (a component) never does.
  BoardLayout layout_;
  std::vector<GameTile, LargeArrayAllocator<GameTile>> tiles_;
  // The search's queue, of tile indexes (half the memory of pointers): every tile enters at
  // most once per search, so an array of the board's size, read from the front and written at
  // the back, is a first-in first-out queue that never allocates; only the search's own counters
  // say which places are in use. Its room past the board's size lets the search read ahead
  // without a bound check.
  std::vector<uint32_t, LargeArrayAllocator<uint32_t>> searchFront_;
  GameTileContentFactory* contentFactory_ = nullptr;
  bool showPaths_ = false;
  std::vector<GameTile*> spawnPoints_;
  std::vector<GameTile*> destinationPoints_;
  std::vector<engine::Ref<GameTileContent>> updatingContent_;
  std::string buildError_;
};

}  // namespace tw::game
