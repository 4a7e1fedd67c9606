// The board's tile kind: a sprite taken by name from a sprite atlas.
#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite_atlas.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tile_base.hpp"

namespace tw::game {

class AbstractTile : public engine::TileBase {
 public:
  std::shared_ptr<const engine::SpriteAtlas> atlas;  // may be empty
  std::string spriteName;

  // The atlas sprite called spriteName when an atlas is set; otherwise the sprite is left as it
  // is.
  void GetTileData(engine::Vec3Int cell, const engine::Tilemap& tilemap,
                   engine::TileData& data) const override;
  // Only its own cell.
  void RefreshTile(engine::Vec3Int cell, engine::Tilemap& tilemap) const override;
};

// One background cell and the sprite it shows.
struct AbstractTileData {
  engine::Vec3Int position;
  std::string spriteName;
};

}  // namespace tw::game
