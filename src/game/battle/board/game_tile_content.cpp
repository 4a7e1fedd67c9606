// Handing a tile content back to the factory that made it.
#include "game/battle/board/game_tile_content.hpp"

#include "game/battle/board/game_tile_content_factory.hpp"
#include "game/battle/recycle_to_origin.hpp"

namespace tw::game {

void GameTileContent::Recycle() { RecycleToOrigin(originFactory, *this); }

}  // namespace tw::game
