// A stand-alone test hero: drives the hero on its object outside the board, with a definition of
// its own that hits for exactly 1 at its own rate.
#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class Hero;

class DummyHeroController : public engine::Component {
  TW_REGISTER_CLASS(DummyHeroController, engine::Component)

 public:
  int32_t attack_range = 5;          // 0 to 10
  float attacks_per_second = 0.77f;  // 0.1 to 5
  engine::Ref<Hero> hero;            // on the same object; found when created if left empty

 protected:
  void Awake() override;
  // Initialises the hero with a DummyHeroDefinition of the two values above.
  void Start() override;
  // The board's call, made here instead.
  void Update() override;
};

}  // namespace tw::game
