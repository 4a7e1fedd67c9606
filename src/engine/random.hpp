// The one seeded random generator of the game (xoshiro128**), reproducible across runs.
#pragma once

#include <array>
#include <cstdint>

namespace tw::engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0) { InitState(seed); }
  void InitState(uint64_t seed);

  // An integer in [min, maxExclusive); min itself when the range is empty.
  int Range(int min, int maxExclusive);
  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // A float in [0, 1], both ends included.
  float Value();
  uint32_t NextUInt();
  // The generator's whole state, for checks that a replay took the same draws.
  const std::array<uint32_t, 4>& state() const { return s_; }

 private:
  std::array<uint32_t, 4> s_{};
};

}  // namespace tw::engine
