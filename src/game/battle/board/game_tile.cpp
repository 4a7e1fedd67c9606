// Setting a tile's content and keeping the search's cached view of it; neighbour links.
#include "game/battle/board/game_tile.hpp"

#include <cassert>

#include "engine/object.hpp"

namespace tw::game {

// Keeps a tile's content in the board layout's array, at the tile's index, and copies its type and
// blocking flag onto the tile for the search. Setting a content updates both places; a bare type
// changes only the copies.
GameTileContent* GameTile::Content() const {
  return layout_ ? layout_->contents[Index()].get() : nullptr;
}

void GameTile::Content(GameTileContent* content) {
  assert(layout_ && "only a tile of a board holds a content");
  engine::Ref<GameTileContent>& stored = layout_->contents[Index()];
  // The old content is reached through this slot, so it is recycled before the slot is
  // overwritten.
  if (GameTileContent* previous = stored.get()) previous->Recycle();
  stored = content;
  contentType_ = content ? content->type : GameTileContentType::Empty;
  blocksPath_ = content && content->BlocksPath();
  if (content) content->transform().SetPosition(LocalPosition());
}

void GameTile::SetBareContentType(GameTileContentType type) {
  contentType_ = type;
  // Same rule as GameTileContent::BlocksPath; the two must change together.
  blocksPath_ = type == GameTileContentType::Wall || type == GameTileContentType::Hero;
}

void GameTile::MakeEastWestNeighbours(GameTile& east, GameTile& west) {
  assert(&east - &west == 1 && "east and west neighbours stand side by side in the board's array");
  west.Link(Direction::East);
  east.Link(Direction::West);
}

void GameTile::MakeNorthSouthNeighbors(GameTile& north, GameTile& south) {
  // Step adds `columns` to go north: with 5 columns, tile 12 is north of tile 7.
  assert(north.layout_ && north.layout_ == south.layout_ &&
         &north - &south == north.layout_->columns &&
         "the north neighbour lies one row stride after the south one in the board's array");
  south.Link(Direction::North);
  north.Link(Direction::South);
}

}  // namespace tw::game
