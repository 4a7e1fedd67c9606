// What stands on a board tile: an engine component made and reclaimed by the content factory.
#pragma once

#include "engine/component.hpp"
#include "game/data/tile_content_type.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class GameTileContentFactory;

class GameTileContent : public engine::Component {
  TW_REGISTER_CLASS(GameTileContent, engine::Component)

 public:
  // Set on the template.
  GameTileContentType type = GameTileContentType::Empty;
  // The factory that made this content; it outlives its contents (the content assembly owns it).
  GameTileContentFactory* originFactory = nullptr;

  // Walls and heroes stop the path search.
  bool BlocksPath() const {
    return type == GameTileContentType::Wall || type == GameTileContentType::Hero;
  }
  // Once per frame for the contents in the board's updating list.
  virtual void GameUpdate() {}
  // Hands the content back to its factory; without one its object is simply destroyed.
  void Recycle();
};

}  // namespace tw::game
