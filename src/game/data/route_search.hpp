// The board's one road search: breadth-first from the exits over a grid of tiles, the order of
// the neighbours flipping on alternate tiles. The battle's board and the definitions check both
// run it, each over tiles of its own kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "game/data/direction.hpp"

namespace tw::game {

// How many queue places ahead the search asks for a tile's neighbours. On a 2048 × 2048 board
// 128 and 256 were best, 48 took 7% and 16 took 25% longer, 512 20%: far enough ahead to cover
// the translation of a new page, near enough that the line is still in cache when it is used.
// The queue has this many places of room past its last tile.
inline constexpr size_t kRouteSearchPrefetch = 128;

// What the search asks of a tile, by index x + y × columns in one array:
//   bool ExtendPathTo(Tile* neighbour, Direction back) const  - gives it a path once; true then
//   bool BlocksPath() const            - reached, but the search goes no further from it
//   bool HasAllNeighbours() const, bool HasNeighbour(Direction) const
//   bool IsAlternative                 - (x xor y) & 1
//   void BecomeDestination(), void ClearPath()
template <typename Tile>
struct RouteSearchFront {
  Tile* tiles;
  uint32_t* front;
  int32_t stride;
  size_t tail;

  // Gives the neighbour `towards` its path through the tile at `index` when it has none yet, and
  // queues it.
  template <Direction towards>
  void Reach(const Tile& tile, uint32_t index) {
    constexpr Direction back = static_cast<Direction>((static_cast<int>(towards) + 2) & 3);
    const int32_t step = towards == Direction::North   ? stride
                         : towards == Direction::South ? -stride
                         : towards == Direction::East  ? 1
                                                       : -1;
    const uint32_t neighbour = index + static_cast<uint32_t>(step);
    if (tile.ExtendPathTo(&tiles[neighbour], back)) front[tail++] = neighbour;
  }
  template <Direction... order>
  void ReachInOrder(const Tile& tile, uint32_t index) {
    (Reach<order>(tile, index), ...);
  }
  template <Direction... order>
  void ReachInOrderIfLinked(const Tile& tile, uint32_t index) {
    ((tile.HasNeighbour(order) ? Reach<order>(tile, index) : void()), ...);
  }

  // On a large board the neighbours of a tile some places on are rarely in cache yet, nor their
  // pages in the address translation cache; asking for them now hides the wait behind the work
  // in between. The queue has room past its last tile, so no bound is checked: a stale place
  // only asks for a tile that is not needed, and an address off the board is never read.
  void PrefetchAhead(size_t head) const {
    const uintptr_t ahead = reinterpret_cast<uintptr_t>(tiles + front[head + kRouteSearchPrefetch]);
    const uintptr_t row = static_cast<uintptr_t>(stride) * sizeof(Tile);
    __builtin_prefetch(reinterpret_cast<const void*>(ahead + row), 1);
    __builtin_prefetch(reinterpret_cast<const void*>(ahead - row), 1);
  }

  // Grows the path into the neighbours of the tile at the queue's place `head`. The order flips
  // on alternating tiles so that diagonal routes alternate their steps. Most tiles have all four
  // neighbours, and are spared the test of each link.
  void Expand(size_t head) {
    const uint32_t index = front[head];
    const Tile& tile = tiles[index];
    // Blocked tiles are queued only to be counted; the search never goes on from them.
    if (tile.BlocksPath()) return;
    using enum Direction;
    if (tile.HasAllNeighbours()) {
      if (tile.IsAlternative)
        ReachInOrder<North, South, East, West>(tile, index);
      else
        ReachInOrder<West, East, South, North>(tile, index);
    } else {
      if (tile.IsAlternative)
        ReachInOrderIfLinked<North, South, East, West>(tile, index);
      else
        ReachInOrderIfLinked<West, East, South, North>(tile, index);
    }
  }
};

// Clears every tile's path, makes the tiles at whose indexes `isDestination` is true the
// destinations and searches from them; `front` holds room for tiles.size() +
// kRouteSearchPrefetch indexes. Returns how many tiles got a path, blocked ones included.
template <typename Tile, typename IsDestination>
size_t SearchRoutes(std::span<Tile> tiles, uint32_t* front, int32_t columns,
                    IsDestination isDestination) {
  // One streaming pass clears the old paths and seeds the queue with the destinations.
  size_t tail = 0;
  const size_t count = tiles.size();
  for (size_t index = 0; index < count; ++index) {
    Tile& tile = tiles[index];
    if (isDestination(index)) {
      tile.BecomeDestination();
      front[tail++] = static_cast<uint32_t>(index);
    } else {
      tile.ClearPath();
    }
  }
  if (tail == 0) return 0;
  RouteSearchFront<Tile> search{tiles.data(), front, columns, tail};
  for (size_t head = 0; head < search.tail; ++head) {
    search.PrefetchAhead(head);
    search.Expand(head);
  }
  return search.tail;
}

}  // namespace tw::game
