// Handing a tile content back to the factory that made it.
#include "game/battle/board/game_tile_content.hpp"

#include "engine/world.hpp"
#include "game/battle/board/game_tile_content_factory.hpp"

namespace tw::game {

void GameTileContent::Recycle() {
  if (originFactory)
    originFactory->Reclaim(*this);
  else
    world().Destroy(object());
}

}  // namespace tw::game
