// A tool for trying out the enemy query on a board: logs how many enemies a square round its
// object holds, every frame. It plays no part in the battle.
#pragma once

#include <array>

#include "engine/component.hpp"
#include "game/type_module.hpp"

namespace tw::engine {
class Collider2D;
}

namespace tw::game {

class BoxOverlapTestOut : public engine::Component {
  TW_REGISTER_CLASS(BoxOverlapTestOut, engine::Component)

 public:
  static constexpr int kBufferSize = 100;
  float range = 1;  // half-width of the square, 1 to 4
  int BufferedCount = 0;

 protected:
  void Update() override;

 private:
  // Its own, so that it never disturbs the battle's shared buffer.
  static inline std::array<engine::Collider2D*, kBufferSize> buffer_{};
};

}  // namespace tw::game
