// The thunder hero: sets off a blast round itself that hits every walking enemy in its square.
#pragma once

#include <string>

#include "engine/render/draw_types.hpp"
#include "game/battle/heroes/fixed_rate_hero.hpp"
#include "game/type_module.hpp"

namespace tw::engine {
class Transform;
}

namespace tw::game {

class ThunderHero : public FixedRateHero {
  TW_REGISTER_CLASS(ThunderHero, FixedRateHero)

 public:
  engine::Transform* body = nullptr;  // where the blast starts, a child of the hero; set on the
                                      // template
  // The look of its blast, set on the template: a field of light over the blast's square, cut
  // at the board's edges. Empty art: the explosion's own look.
  std::string blastArt;
  engine::Color blastTint{255, 255, 255, 255};

 protected:
  // An explosion at the body as wide as the hero's range; the acquired target only decides
  // that it happens.
  void Fire(TargetPoint& target) override;
};

}  // namespace tw::game
