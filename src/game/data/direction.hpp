// The compass directions of the board, the turns between them and their fixed tables.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math.hpp"

namespace tw::game {

// Clockwise: adding 1 turns right. North is +y (the next row up), east is +x.
enum class Direction : int32_t { North = 0, East = 1, South = 2, West = 3 };

enum class DirectionChange : int32_t { None = 0, TurnRight = 1, TurnLeft = 2, TurnAround = 3 };

struct DirectionExtensions {
  // The rotation about z, in degrees counter-clockwise, that turns a north-facing object to face
  // `direction`: identity, 270, 180, 90.
  static float GetRotation(Direction direction) {
    return kRotations[static_cast<size_t>(direction) & 3];
  }
  // direction × -90 degrees.
  static float GetAngle(Direction direction) { return static_cast<float>(direction) * -90.0f; }
  // Half a tile towards `direction`.
  static engine::Vec3 GetHalfVector(Direction direction) {
    return kHalfVectors[static_cast<size_t>(direction) & 3];
  }
  static DirectionChange GetDirectionChangeTo(Direction current, Direction next) {
    int c = static_cast<int>(current), n = static_cast<int>(next);
    if (c == n) return DirectionChange::None;
    if (n == c + 1 || c == n + 3) return DirectionChange::TurnRight;
    if (c == n + 1 || n == c + 3) return DirectionChange::TurnLeft;
    return DirectionChange::TurnAround;
  }

 private:
  static constexpr std::array<float, 4> kRotations{0, 270, 180, 90};
  static constexpr std::array<engine::Vec3, 4> kHalfVectors{
      engine::Vec3{0, 0.5f, 0}, engine::Vec3{0.5f, 0, 0}, engine::Vec3{0, -0.5f, 0},
      engine::Vec3{-0.5f, 0, 0}};
};

}  // namespace tw::game
