// The base of the board's tile layers: draws square blocks of tiles and turns screen positions
// into board cells.
#pragma once

#include <memory>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class AbstractTilemap : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(AbstractTilemap, common::InjectableBehaviour<common::AppController>)

 public:
  engine::Ref<engine::Tilemap> tilemap;

  // A screen position in pixels from the bottom-left (z is not used) to the board cell under
  // it: through the main camera's ray onto the plane z = 0. (0, 0, 0) without a camera or a
  // tilemap.
  engine::Vec3Int ScreenToCellPosition(engine::Vec3 screenPosition) const;
  // The world centre of that cell.
  engine::Vec3 ScreenToWorldPosition(engine::Vec3 screenPosition) const;

 protected:
  // `tile` on every cell of the square of side 2·radius + 1 around `center` (z = 0), from the
  // top row down and left to right; null erases; a negative radius draws nothing.
  void Draw(engine::Vec3Int center, std::shared_ptr<const engine::TileBase> tile, int radius);
  void ClearAll();
};

}  // namespace tw::game
