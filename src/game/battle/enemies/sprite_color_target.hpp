// Lets an animation graph's colour tracks tint and fade a sprite: the enemies' clips fade their
// art in and out through it.
#pragma once

#include "engine/animation/animation_targets.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class SpriteColorTarget : public engine::Component, public engine::ColorTarget {
  TW_REGISTER_CLASS(SpriteColorTarget, engine::Component)

 public:
  engine::Ref<engine::SpriteRenderer> sprite;  // set on the template

  engine::Color animatedColor() const override {
    const engine::SpriteRenderer* renderer = sprite.get();
    return renderer ? renderer->color() : engine::Color{255, 255, 255, 255};
  }
  void SetAnimatedColor(engine::Color color) override {
    if (engine::SpriteRenderer* renderer = sprite.get()) renderer->SetColor(color);
  }
};

}  // namespace tw::game
