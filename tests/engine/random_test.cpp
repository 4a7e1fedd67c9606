// The seeded generator: reproducible, exclusive integer ends, inclusive float ranges.
#include "engine/random.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tw::engine {

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t va = a.NextUInt();
    EXPECT_EQ(va, b.NextUInt());
    differs = differs || va != c.NextUInt();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, RangesStayInside) {
  Random r(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 10000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    sawLow = sawLow || v == -2;
    sawHigh = sawHigh || v == 2;
    float f = r.Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 1), 5);
}

}  // namespace tw::engine

namespace tw::engine {

// Determinism checks of whole stages rely on these exact outputs: a change to the generator or
// its range mapping must be deliberate.
TEST(Random, OutputsForASeedArePinned) {
  Random bits(20261223);
  std::vector<uint32_t> raw;
  for (int i = 0; i < 4; ++i) raw.push_back(bits.NextUInt());
  EXPECT_EQ(raw, (std::vector<uint32_t>{620455722u, 70209190u, 3507273820u, 1878454226u}));
  Random ints(1);
  std::vector<int> ranged;
  for (int i = 0; i < 4; ++i) ranged.push_back(ints.Range(0, 100));
  EXPECT_EQ(ranged, (std::vector<int>{39, 33, 14, 24}));
  Random floats(1);
  EXPECT_FLOAT_EQ(floats.Value(), 0.39467248f);
  EXPECT_FLOAT_EQ(floats.Range(-1.0f, 1.0f), -0.33731043f);
}

}  // namespace tw::engine
