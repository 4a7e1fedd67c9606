// The arithmetic of a shell's flight, shared by the shell, its shadow and the mortar that aims.
#pragma once

#include <cmath>

#include "engine/math.hpp"

namespace tw::game::flight {

// The gravity of a shell's arc, drawn on the board's y axis.
inline constexpr float kGravity = 9.81f;

inline bool IsFinite(engine::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Where a point launched from `from` at `velocity` is after `age` seconds, with or without the
// fall of the arc.
inline engine::Vec3 PositionAt(engine::Vec3 from, engine::Vec3 velocity, float age, bool falls) {
  engine::Vec3 p = from + velocity * age;
  if (falls) p.y -= 0.5f * kGravity * age * age;
  return p;
}

}  // namespace tw::game::flight
