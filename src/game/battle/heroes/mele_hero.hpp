// The melee hero: strikes the one enemy it holds, continuously, at its damage rate.
#pragma once

#include "engine/ref.hpp"
#include "game/battle/heroes/continuous_hero.hpp"
#include "game/type_module.hpp"

namespace tw::engine {
class Transform;
}

namespace tw::game {

class Enemy;

class MeleHero : public ContinuousHero {
  TW_REGISTER_CLASS(MeleHero, ContinuousHero)

 public:
  engine::Transform* body = nullptr;  // the figure the animator moves; set on the template

 protected:
  // Lowers the enemy's health by the damage rate times the frame time.
  void Shoot(TargetPoint& point, float frameTime) override;
  void Disengage() override { struck_ = nullptr; }

 private:
  // The enemy struck last, only compared: each new one is heard once.
  const Enemy* struck_ = nullptr;
};

}  // namespace tw::game
