// The reach of the hero whose controls are open, drawn on the board under the heroes: shown by
// the tile selector when it opens the controls, gone as soon as they are no longer visible,
// however they were closed.
#pragma once

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class HeroRangeIndicator : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(HeroRangeIndicator, common::InjectableBehaviour<common::AppController>)

 public:
  engine::Ref<engine::SpriteRenderer> area;
  // The board's corners in the world: the area is cut to them, the reach beyond holds no
  // enemy. Both zero: not cut.
  engine::Vec2 boardMin;
  engine::Vec2 boardMax;

  // Over the square a hero at `centre` (world) picks its targets in: `range` each way, as
  // the hero's target search reaches, within the board.
  void Show(engine::Vec3 centre, float range);
  void Hide();
  bool shown() const { return area && area->enabled(); }

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace tw::game
