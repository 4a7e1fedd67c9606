// One square of the board: plain data in the board's flat tile array, with the path links that
// the breadth-first search from the destinations writes.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/tilemap/grid.hpp"
#include "game/battle/board/direction.hpp"
#include "game/battle/board/game_tile_content.hpp"

namespace tw::game {

// Neighbours and the next tile are pointers into the board's array: the array is allocated once
// per build and never moves, and a pointer is followed with one load, where an index would need
// the array's base carried through every step of the search. The search reads only this struct:
// the content's type and whether it blocks are cached here whenever the content is set.
class GameTile {
 public:
  static constexpr int32_t kNoPath = std::numeric_limits<int32_t>::max();

  // The fields the search reads and writes come first, so that one tile's hot part shares as few
  // cache lines as possible.
  GameTile* north = nullptr;
  GameTile* south = nullptr;
  GameTile* east = nullptr;
  GameTile* west = nullptr;
  int32_t distance = kNoPath;
  Direction PathDirection = Direction::North;
  engine::Vec3 LocalPosition;  // centre in world units; z is 1
  engine::Vec3 ExitPoint;      // where an enemy leaving this tile walks to
  bool IsAlternative = false;  // (x xor y) & 1: flips the search's neighbour order

 private:
  bool blocksPath_ = false;
  GameTileContentType contentType_ = GameTileContentType::Empty;
  GameTile* nextOnPath_ = nullptr;

 public:
  engine::Vec3Int GridPosition;
  int32_t planObjectDefId = 0;

  bool HasPath() const { return distance != kNoPath; }
  GameTile* NextTileOnPath() const { return nextOnPath_; }

  GameTileContent* Content() const { return content_.get(); }
  // Recycles the current content, stores `content` and moves its object onto this tile.
  void Content(GameTileContent* content);
  // The type of the content as cached when it was set; Empty without a content.
  GameTileContentType ContentType() const { return contentType_; }
  bool BlocksPath() const { return blocksPath_; }
  // Stands in for a content on boards laid out without engine objects (benchmarks, tools).
  void SetBareContentType(GameTileContentType type);

  void ClearPath() {
    nextOnPath_ = nullptr;
    distance = kNoPath;
  }
  void BecomeDestination() {
    nextOnPath_ = nullptr;
    distance = 0;
    ExitPoint = LocalPosition;
  }

  // Grows the path into `neighbor`, whose way on leads back here in `direction`. Returns the
  // neighbour when the search goes on from it: not when it is none, already has a path, or
  // blocks (a blocked tile still gets its distance, next tile and direction).
  GameTile* GrowToPath(GameTile* neighbor, Direction direction) {
    if (!neighbor || neighbor->distance != kNoPath) return nullptr;
    neighbor->nextOnPath_ = this;
    neighbor->distance = distance + 1;
    neighbor->ExitPoint = neighbor->LocalPosition;
    neighbor->PathDirection = direction;
    return neighbor->blocksPath_ ? nullptr : neighbor;
  }
  GameTile* GrowPathNorth() { return GrowToPath(north, Direction::South); }
  GameTile* GrowPathSouth() { return GrowToPath(south, Direction::North); }
  GameTile* GrowPathEast() { return GrowToPath(east, Direction::West); }
  GameTile* GrowPathWest() { return GrowToPath(west, Direction::East); }

  static void MakeEastWestNeighbours(GameTile& east, GameTile& west) {
    west.east = &east;
    east.west = &west;
  }
  static void MakeNorthSouthNeighbors(GameTile& north, GameTile& south) {
    south.north = &north;
    north.south = &south;
  }

 private:
  engine::Ref<GameTileContent> content_;
};

}  // namespace tw::game
