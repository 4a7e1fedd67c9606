// Setting a tile's content and keeping the search's cached view of it; neighbour links.
#include "game/battle/board/game_tile.hpp"

#include <cassert>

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

void GameTile::MakeEastWestNeighbours(GameTile& east, GameTile& west) {
  assert(&east - &west == 1 && "east and west neighbours stand side by side in the board's array");
  west.Link(Direction::East);
  east.Link(Direction::West);
}

void GameTile::MakeNorthSouthNeighbors(GameTile& north, GameTile& south) {
  const auto stride = static_cast<int32_t>(&north - &south);
  assert(stride > 0 && "the north neighbour follows the south one in the board's array");
  south.rowStride_ = stride;
  north.rowStride_ = stride;
  south.Link(Direction::North);
  north.Link(Direction::South);
}

}  // namespace tw::game
