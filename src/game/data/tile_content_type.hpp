// What a board tile holds, as a plan object's role decides it; cheap to include.
#pragma once

#include <cstdint>

namespace tw::game {

enum class GameTileContentType : int32_t {
  Empty = 0,
  Destination = 1,
  Wall = 2,
  SpawnPoint = 3,
  Hero = 4,
};

// The shorter name the definition records use for the same kinds.
using TileContentType = GameTileContentType;

}  // namespace tw::game
