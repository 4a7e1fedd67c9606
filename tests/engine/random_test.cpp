// The seeded generator: reproducible, exclusive integer ends, inclusive float ranges.
#include <gtest/gtest.h>

#include "engine/random.hpp"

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
