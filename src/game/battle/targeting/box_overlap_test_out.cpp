// The query of the enemy tool, with its count logged.
#include "game/battle/targeting/box_overlap_test_out.hpp"

#include "engine/log.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "game/battle/targeting/target_point.hpp"

namespace tw::game {

void BoxOverlapTestOut::Update() {
  BufferedCount = engine::Physics2D::Of(world()).OverlapBox(
      transform().position().xy(), {2 * range, 2 * range}, 0, TargetPoint::enemyLayerMask, buffer_);
  engine::log::Info("Box overlap round {}: {} enemies", name(), BufferedCount);
}

}  // namespace tw::game
