// One square of the board: plain data in the board's flat tile array, with the path links that
// the breadth-first search from the destinations writes.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/math.hpp"
#include "engine/tilemap/grid.hpp"
#include "game/battle/board/board_layout.hpp"
#include "game/battle/board/game_tile_content.hpp"
#include "game/data/direction.hpp"

namespace tw::game {

// The search reads and writes only this struct: the content's type and whether it blocks are
// cached here whenever the content is set, so no engine object is touched while searching.
//
// Layout, tuned for boards of millions of tiles, where the search waits on memory: a tile is 16
// bytes, four to a cache line, and holds only what the search needs plus a pointer to the
// board's layout record. Everything else is derived from the tile's index in the board's array
// (its address less the array's base): the cell, the centre, the exit point, and the cold data
// (content, plan object) kept in the record's arrays by index. Links are not stored as pointers
// either: east and west are the tiles beside this one in the array, north and south are one row
// stride away, and four bits say which of them exist; the next tile on the path is the neighbour
// in PathDirection, which the search writes anyway. Tiles therefore live only in the board's
// array, which is allocated once per build and never moves.
class GameTile {
 public:
  static constexpr int32_t kNoPath = std::numeric_limits<int32_t>::max();

 private:
  BoardLayout* layout_ = nullptr;  // none for a tile outside a board (tests of the links)

 public:
  int32_t distance = kNoPath;  // steps to the nearest destination
  // Towards NextTileOnPath.
  Direction PathDirection : 8 = Direction::North;
  bool IsAlternative = false;  // (x xor y) & 1: flips the search's neighbour order

 private:
  GameTileContentType contentType_ : 8 = GameTileContentType::Empty;
  uint8_t links_ : 4 = 0;  // one bit per existing neighbour, by Direction
  bool blocksPath_ : 1 = false;

 public:
  GameTile() = default;
  explicit GameTile(BoardLayout& layout) : layout_(&layout) {}

  // Derived from the index: the cell (x, y, 0) and its centre in world units with z = 1.
  engine::Vec3Int GridPosition() const { return layout_->CellOf(Index()); }
  engine::Vec3 LocalPosition() const { return layout_->CentreOf(GridPosition()); }
  // Where an enemy leaving this tile walks to: the search sets it to the tile's own
  // LocalPosition, so it is that once the tile has a path and the origin before.
  engine::Vec3 ExitPoint() const { return HasPath() ? LocalPosition() : engine::Vec3{}; }
  // The plan object that the gameplan put on this cell; 0 on a bare board.
  int32_t planObjectDefId() const { return layout_->planObjectDefIds[Index()]; }

  GameTile* Neighbour(Direction direction) {
    return HasNeighbour(direction) ? this + Step(direction) : nullptr;
  }
  const GameTile* Neighbour(Direction direction) const {
    return HasNeighbour(direction) ? this + Step(direction) : nullptr;
  }
  bool HasNeighbour(Direction direction) const {
    return (links_ >> static_cast<int>(direction)) & 1;
  }
  // Every tile but those on the board's edges.
  bool HasAllNeighbours() const { return links_ == 0xF; }
  GameTile* north() { return Neighbour(Direction::North); }
  GameTile* south() { return Neighbour(Direction::South); }
  GameTile* east() { return Neighbour(Direction::East); }
  GameTile* west() { return Neighbour(Direction::West); }
  const GameTile* north() const { return Neighbour(Direction::North); }
  const GameTile* south() const { return Neighbour(Direction::South); }
  const GameTile* east() const { return Neighbour(Direction::East); }
  const GameTile* west() const { return Neighbour(Direction::West); }

  bool HasPath() const { return distance != kNoPath; }
  // None for destinations and for tiles without a path.
  GameTile* NextTileOnPath() { return HasNextTile() ? Neighbour(PathDirection) : nullptr; }
  const GameTile* NextTileOnPath() const {
    return HasNextTile() ? Neighbour(PathDirection) : nullptr;
  }

  GameTileContent* Content() const;
  // Recycles the current content, stores `content` and moves its object onto this tile.
  void Content(GameTileContent* content);
  // The type of the content as cached when it was set; Empty without a content.
  GameTileContentType ContentType() const { return contentType_; }
  bool BlocksPath() const { return blocksPath_; }
  // Stands in for a content on boards laid out without engine objects (benchmarks, tools).
  void SetBareContentType(GameTileContentType type);

  void ClearPath() { distance = kNoPath; }
  void BecomeDestination() { distance = 0; }

  // Gives `neighbor` its path through this tile when it has none yet; true when it did.
  // `direction` leads from the neighbour back here, so that it is the neighbour's way on.
  // Blocked tiles take a path too.
  bool ExtendPathTo(GameTile* neighbor, Direction direction) const {
    if (!neighbor || neighbor->distance != kNoPath) return false;
    neighbor->distance = distance + 1;
    neighbor->PathDirection = direction;
    return true;
  }
  // ExtendPathTo, returning the neighbour when the search goes on from it: not when it is none,
  // already has a path, or blocks.
  GameTile* GrowToPath(GameTile* neighbor, Direction direction) const {
    return ExtendPathTo(neighbor, direction) && !neighbor->blocksPath_ ? neighbor : nullptr;
  }
  GameTile* GrowPathNorth() { return GrowToPath(north(), Direction::South); }
  GameTile* GrowPathSouth() { return GrowToPath(south(), Direction::North); }
  GameTile* GrowPathEast() { return GrowToPath(east(), Direction::West); }
  GameTile* GrowPathWest() { return GrowToPath(west(), Direction::East); }

  // `east` must follow `west` in the array.
  static void MakeEastWestNeighbours(GameTile& east, GameTile& west);
  // `north` lies one row stride of their board's layout after `south`.
  static void MakeNorthSouthNeighbors(GameTile& north, GameTile& south);

 private:
  size_t Index() const { return static_cast<size_t>(this - layout_->base); }
  // Only ever asked for a link that exists, so north and south have a layout.
  int32_t Step(Direction direction) const {
    switch (direction) {
      case Direction::North:
        return layout_->columns;
      case Direction::South:
        return -layout_->columns;
      case Direction::East:
        return 1;
      default:
        return -1;
    }
  }
  bool HasNextTile() const { return distance != 0 && distance != kNoPath; }
  void Link(Direction direction) {
    links_ = static_cast<uint8_t>(links_ | (1u << static_cast<int>(direction)));
  }
};

static_assert(sizeof(GameTile) == 16, "four tiles to a cache line");

}  // namespace tw::game
