// Setting a tile's content and keeping the search's cached view of it.
#include "game/battle/board/game_tile.hpp"

#include "engine/object.hpp"

namespace tw::game {

void GameTile::Content(GameTileContent* content) {
  if (GameTileContent* previous = content_.get()) previous->Recycle();
  content_ = content;
  contentType_ = content ? content->type : GameTileContentType::Empty;
  blocksPath_ = content && content->BlocksPath();
  if (content) content->transform().SetPosition(LocalPosition);
}

void GameTile::SetBareContentType(GameTileContentType type) {
  contentType_ = type;
  blocksPath_ = type == GameTileContentType::Wall || type == GameTileContentType::Hero;
}

}  // namespace tw::game
