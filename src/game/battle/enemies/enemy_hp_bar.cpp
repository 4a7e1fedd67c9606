// Colour and length of an enemy's hit point bar.
#include "game/battle/enemies/enemy_hp_bar.hpp"

#include "engine/object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/transform.hpp"

namespace tw::game {

void EnemyHpBar::Awake() {
  if (engine::Object* bar = progressBar.get()) originalScale_ = bar->transform().localScale();
}

void EnemyHpBar::SetValue(float value) {
  if (engine::SpriteRenderer* renderer = sprite.get())
    renderer->SetColor(value <= criticalValue ? criticalColor : okColor);
  engine::Object* bar = progressBar.get();
  if (!bar) return;
  // Set every frame by a walking enemy, mostly to the value it has.
  engine::Vec3 scale{originalScale_.x * value, originalScale_.y, originalScale_.z};
  if (bar->transform().localScale() != scale) bar->transform().SetLocalScale(scale);
}

}  // namespace tw::game
