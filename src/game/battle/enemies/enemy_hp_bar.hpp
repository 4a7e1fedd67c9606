// The hit point bar above an enemy: a bar scaled along x by the health left, coloured critical
// when little is left.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/render/draw_types.hpp"
#include "game/type_module.hpp"

namespace tw::engine {
class Object;
class SpriteRenderer;
}  // namespace tw::engine

namespace tw::game {

class EnemyHpBar : public engine::Component {
  TW_REGISTER_CLASS(EnemyHpBar, engine::Component)

 public:
  // Set on the template.
  engine::Ref<engine::SpriteRenderer> sprite;  // takes the colour
  engine::Ref<engine::Object> progressBar;     // scaled along x
  engine::Color okColor{104, 200, 88, 255};
  engine::Color criticalColor{226, 87, 76, 255};
  float criticalValue = 0.3f;  // fraction of health at and below which the bar is critical

  // `value` is the fraction of health left, used unchanged even when negative.
  void SetValue(float value);
  engine::Vec3 originalScale() const { return originalScale_; }

 protected:
  // Taken when the bar is made, before any value can have changed it.
  void Awake() override;

 private:
  engine::Vec3 originalScale_ = engine::Vec3::One();
};

}  // namespace tw::game
