// Small vector types for positions, scales and screen points (world units: one tile = one unit).
#pragma once

#include <cmath>

#include "engine/portable_math.hpp"

namespace tw::engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Exact comparison of each component, with no tolerance: results of different calculations may
  // differ in the last bit and compare unequal.
  constexpr bool operator==(const Vec2&) const = default;
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  float Length() const { return std::sqrt(x * x + y * y); }
  // Spares the square root when only comparing distances; the limit must then be squared too. For
  // (3, 4) this is 25, where Length gives 5.
  float SqrLength() const { return x * x + y * y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vec2 does not turn into a Vec3 at z = 0 unnoticed.
  constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Component-wise product, for scales.
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

inline constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Rotates a point about the z axis by `degrees`, counter-clockwise.
inline Vec2 RotateZ(Vec2 v, float degrees) {
  // The sine and cosine take radians. For (1, 0) and 90 degrees, c is about 0 and s about 1, which
  // gives about (0, 1): a quarter turn from the x axis to the y axis.
  float r = degrees * kDegreesToRadians;
  float c = PortableCos(r), s = PortableSin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace tw::engine
