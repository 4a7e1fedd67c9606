// An explosion: damages every walking enemy in its square once, then plays a fading, growing
// sprite for its duration.
#pragma once

#include "engine/animation/animation_clip.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/render/draw_types.hpp"
#include "game/battle/war/war_entity.hpp"
#include "game/type_module.hpp"

namespace tw::engine {
class SpriteRenderer;
}

namespace tw::game {

class Explosion : public WarEntity {
  TW_REGISTER_CLASS(Explosion, WarEntity)

 public:
  // A curve over the explosion's normalised age 0..1: eased keyframes; only the track's keys
  // matter, its path and property are not used.
  using Curve = engine::AnimationTrack;

  float duration = 0.5f;  // seconds, 0 to 1
  Curve opacityCurve;
  Curve scaleCurve;
  float age = 0;
  float scale = 0;
  engine::Vec3 centre;  // of the blast
  // Multiplies the sprite's colours; the opacity comes from the curve. Black: soot and smoke.
  engine::Color tint{0, 0, 0, 255};
  // The world rectangle the drawing is cut to (the board); both corners zero: not cut.
  engine::Vec2 clipMin;
  engine::Vec2 clipMax;
  engine::Ref<engine::SpriteRenderer> renderer;  // on the same object, found when created

  // Lowers the health of every walking enemy whose target point lies in the square of
  // half-width `blastRadius` round `position` by `damage` (nobody's when it is not above 0), and
  // places the explosion there at twice the radius.
  void Initialize(engine::Vec3 position, float blastRadius, float damage);

  // Fades and scales the sprite along the curves, never past the blast's square nor out of
  // the clip rectangle; recycles the explosion once its duration is over.
  bool GameUpdate() override;

 protected:
  void Awake() override;
};

}  // namespace tw::game
