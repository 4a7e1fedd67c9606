// The portable math functions: close to the C library's over the ranges the battle uses, the
// library's special cases, and fixed bits that every processor must reproduce.
#include "engine/portable_math.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace tw::engine {
namespace {

// Compares the portable functions with the C library at two strengths, then with stored results.
// Sweeps over many arguments allow a small error, through ExpectClose or UlpDistance; large atan
// arguments, whole results and special cases must match exactly. The last test leaves the library
// out and compares with stored bit patterns, so a change in a last place can pass the sweeps and
// still fail there. The tests share no state and need no order.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Distance in units in the last place between two finite floats of the same sign (or zeros).
int64_t UlpDistance(float a, float b) {
  // Maps a float to an integer that rises with its value, so neighbouring floats differ by one.
  // The raw bits of negative floats run the other way and are mirrored: -0.0f has the bits
  // INT32_MIN and becomes 0, the same as +0.0f, and the next float below it becomes -1.
  auto ordered = [](float f) {
    int32_t bits = std::bit_cast<int32_t>(f);
    return bits < 0 ? int64_t{INT32_MIN} - bits : int64_t{bits};
  };
  // Two finite floats of opposite sign can map almost 2^32 apart, which an int32_t difference
  // could not hold.
  int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

// Near a zero of the function a relative bound means little: there the error is absolute.
void ExpectClose(float ours, float library, float absolute, const char* what, float at) {
  // The library's value picks the bound. At a result of 1e-6, an error of 1e-7 is already nearly a
  // million units in the last place, so the limit of 2 below would reject it.
  if (std::fabs(library) < 1e-3f) {
    EXPECT_NEAR(ours, library, absolute) << what << " at " << at;
  } else {
    EXPECT_LE(UlpDistance(ours, library), 2)
        << what << " at " << at << ": " << ours << " vs " << library;
  }
}

TEST(PortableMath, SinAndCosFollowTheLibraryOverManyTurns) {
  for (float x = -200.0f; x <= 200.0f; x += 0.0137f) {
    ExpectClose(PortableSin(x), std::sin(x), 2e-7f, "sin", x);
    ExpectClose(PortableCos(x), std::cos(x), 2e-7f, "cos", x);
  }
  // Whole degrees, as the transforms turn.
  for (int degrees = -720; degrees <= 720; ++degrees) {
    // The product is rounded to float before either function sees it, so both get the same
    // argument and the rounding of the conversion does not count as an error.
    float r = static_cast<float>(degrees) * (3.14159265358979323846f / 180.0f);
    ExpectClose(PortableSin(r), std::sin(r), 2e-7f, "sin", r);
    ExpectClose(PortableCos(r), std::cos(r), 2e-7f, "cos", r);
  }
}

TEST(PortableMath, AtanAndAtan2FollowTheLibrary) {
  for (float x = -60.0f; x <= 60.0f; x += 0.0091f) {
    ExpectClose(PortableAtan(x), std::atan(x), 1e-7f, "atan", x);
  }
  // Far out the curve is flat: at 3e20 and 1e38 the distance to pi/2 is much less than a float can
  // show there, so the results must be equal, with no tolerance.
  for (float big : {1e6f, 3e20f, 1e38f}) {
    EXPECT_EQ(PortableAtan(big), std::atan(big));
    EXPECT_EQ(PortableAtan(-big), std::atan(-big));
  }
  for (float y = -7.0f; y <= 7.0f; y += 0.173f) {
    for (float x = -7.0f; x <= 7.0f; x += 0.191f) {
      // Folds both arguments into the one number ExpectClose prints: the first pair, y = -7 and x
      // = -7, shows as -707.
      ExpectClose(PortableAtan2(y, x), std::atan2(y, x), 1e-7f, "atan2", y * 100 + x);
    }
  }
}

TEST(PortableMath, PowFollowsTheLibraryOnLevelCurves) {
  // Levels and stage indexes to the exponents the content's curves use, and beyond.
  for (int level = 0; level <= 2000; level += 7) {
    // The negative exponents meet level 0 here, and 0^-1 and 0^-0.5 are infinite. The other
    // results are finite, since even 1995^7.5 is only about 10^25.
    for (float b : {0.5f, 0.75f, 1.0f, 1.15f, 1.5f, 2.0f, 2.2f, 3.0f, -1.0f, -0.5f, 7.5f}) {
      float x = static_cast<float>(level);
      float library = std::pow(x, b);
      float ours = PortablePow(x, b);
      // UlpDistance is meant for finite floats, so an infinity must match exactly, sign included.
      if (std::isinf(library)) {
        EXPECT_EQ(ours, library) << level << "^" << b;
      } else {
        EXPECT_LE(UlpDistance(ours, library), 2) << level << "^" << b << ": " << ours;
      }
    }
  }
  for (float x = 0.01f; x < 40.0f; x += 0.0731f) {
    for (float b : {-3.3f, -0.1f, 0.33f, 2.71f, 11.0f}) {
      // No test for infinity is needed: the largest result, just under 40^11, is about 10^17, and
      // the smallest, 0.01^11, is about 10^-22, still a normal float.
      EXPECT_LE(UlpDistance(PortablePow(x, b), std::pow(x, b)), 2) << x << "^" << b;
    }
  }
}

TEST(PortableMath, WholeResultsAreExact) {
  EXPECT_EQ(PortablePow(3.0f, 2.0f), 9.0f);
  EXPECT_EQ(PortablePow(2.0f, 10.0f), 1024.0f);
  EXPECT_EQ(PortablePow(10.0f, 3.0f), 1000.0f);
  EXPECT_EQ(PortablePow(7.0f, 1.0f), 7.0f);
  EXPECT_EQ(PortablePow(4.0f, 0.5f), 2.0f);
  EXPECT_EQ(PortableSin(0.0f), 0.0f);
  EXPECT_EQ(PortableCos(0.0f), 1.0f);
  EXPECT_EQ(PortableAtan2(0.0f, 1.0f), 0.0f);
}

// Holds the results of one call made through both implementations, so the expected value comes
// from the library and not from a number typed in.
struct SpecialCase {
  const char* name;
  float ours;
  float library;
};

TEST(PortableMath, SpecialCasesAreTheLibrarys) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<SpecialCase> cases = {
      {"sin -0", PortableSin(-0.0f), std::sin(-0.0f)},
      {"atan -0", PortableAtan(-0.0f), std::atan(-0.0f)},
      {"atan inf", PortableAtan(kInf), std::atan(kInf)},
      {"atan -inf", PortableAtan(-kInf), std::atan(-kInf)},
      {"atan2 +0 +0", PortableAtan2(0.0f, 0.0f), std::atan2(0.0f, 0.0f)},
      {"atan2 -0 +0", PortableAtan2(-0.0f, 0.0f), std::atan2(-0.0f, 0.0f)},
      {"atan2 +0 -0", PortableAtan2(0.0f, -0.0f), std::atan2(0.0f, -0.0f)},
      {"atan2 -0 -0", PortableAtan2(-0.0f, -0.0f), std::atan2(-0.0f, -0.0f)},
      {"atan2 +0 -1", PortableAtan2(0.0f, -1.0f), std::atan2(0.0f, -1.0f)},
      {"atan2 -0 -1", PortableAtan2(-0.0f, -1.0f), std::atan2(-0.0f, -1.0f)},
      {"atan2 1 0", PortableAtan2(1.0f, 0.0f), std::atan2(1.0f, 0.0f)},
      {"atan2 -1 -0", PortableAtan2(-1.0f, -0.0f), std::atan2(-1.0f, -0.0f)},
      {"atan2 inf inf", PortableAtan2(kInf, kInf), std::atan2(kInf, kInf)},
      {"atan2 -inf -inf", PortableAtan2(-kInf, -kInf), std::atan2(-kInf, -kInf)},
      {"atan2 1 inf", PortableAtan2(1.0f, kInf), std::atan2(1.0f, kInf)},
      {"atan2 -1 -inf", PortableAtan2(-1.0f, -kInf), std::atan2(-1.0f, -kInf)},
      {"atan2 inf 3", PortableAtan2(kInf, 3.0f), std::atan2(kInf, 3.0f)},
      {"pow nan 0", PortablePow(nan, 0.0f), std::pow(nan, 0.0f)},
      {"pow 1 nan", PortablePow(1.0f, nan), std::pow(1.0f, nan)},
      {"pow 0 2", PortablePow(0.0f, 2.0f), std::pow(0.0f, 2.0f)},
      {"pow -0 3", PortablePow(-0.0f, 3.0f), std::pow(-0.0f, 3.0f)},
      {"pow -0 -3", PortablePow(-0.0f, -3.0f), std::pow(-0.0f, -3.0f)},
      {"pow 0 -0.5", PortablePow(0.0f, -0.5f), std::pow(0.0f, -0.5f)},
      {"pow -2 3", PortablePow(-2.0f, 3.0f), std::pow(-2.0f, 3.0f)},
      {"pow -2 -2", PortablePow(-2.0f, -2.0f), std::pow(-2.0f, -2.0f)},
      {"pow -1 inf", PortablePow(-1.0f, kInf), std::pow(-1.0f, kInf)},
      {"pow 0.5 inf", PortablePow(0.5f, kInf), std::pow(0.5f, kInf)},
      {"pow 2 -inf", PortablePow(2.0f, -kInf), std::pow(2.0f, -kInf)},
      {"pow -inf 3", PortablePow(-kInf, 3.0f), std::pow(-kInf, 3.0f)},
      {"pow -inf -3", PortablePow(-kInf, -3.0f), std::pow(-kInf, -3.0f)},
      {"pow inf -1", PortablePow(kInf, -1.0f), std::pow(kInf, -1.0f)},
      {"pow 10 50 overflows", PortablePow(10.0f, 50.0f), std::pow(10.0f, 50.0f)},
      {"pow 10 -50 underflows", PortablePow(10.0f, -50.0f), std::pow(10.0f, -50.0f)},
      {"pow -10 51 overflows", PortablePow(-10.0f, 51.0f), std::pow(-10.0f, 51.0f)},
  };
  for (const SpecialCase& c : cases) {
    // Bits are compared because == takes -0 and +0 as equal, which would hide a lost sign in cases
    // such as (-0)^3 = -0.
    EXPECT_EQ(std::bit_cast<uint32_t>(c.ours), std::bit_cast<uint32_t>(c.library)) << c.name;
  }
  // NaN has many bit patterns and is unequal even to itself, so these results are only asked to be
  // NaN. A negative base with a fractional exponent, (-2)^0.5, belongs here too.
  for (float n : {PortableSin(kInf), PortableCos(nan), PortableAtan(nan), PortableAtan2(nan, 1.0f),
                  PortableAtan2(1.0f, nan), PortablePow(-2.0f, 0.5f), PortablePow(nan, 1.0f)}) {
    EXPECT_TRUE(std::isnan(n));
  }
}

// These bits were computed on x86-64; an arm64 build (or any other) must print the same ones,
// which is what keeps a battle the same on both.
TEST(PortableMath, GiveTheSameBitsOnEveryProcessor) {
  struct Pinned {
    const char* name;
    float value;
    uint32_t bits;
  };
  // The cosine's argument is the float just above pi/2, so its result is a tiny negative number,
  // about -4.4e-8, where a small slip in reducing the argument changes many bits.
  const std::vector<Pinned> pinned = {
      {"sin 1", PortableSin(1.0f), 0x3f576aa4},
      {"cos 1", PortableCos(1.0f), 0x3f0a5140},
      {"sin 100.1", PortableSin(100.1f), 0xbed5e335},
      {"cos 1.5707964", PortableCos(1.5707964f), 0xb33bbd2e},
      {"atan 0.3", PortableAtan(0.3f), 0x3e9539d4},
      {"atan 7.25", PortableAtan(7.25f), 0x3fb78478},
      {"atan2 -0.4 -2.5", PortableAtan2(-0.4f, -2.5f), 0xc03ee872},
      {"pow 17 1.15", PortablePow(17.0f, 1.15f), 0x41d00542},
      {"pow 123 2.2", PortablePow(123.0f, 2.2f), 0x471ab8c5},
      {"pow 0.37 -3.3", PortablePow(0.37f, -3.3f), 0x41d4d367},
  };
  for (const Pinned& p : pinned) {
    // The decimal value in the message is only for reading; two floats that print alike can still
    // differ in their bits.
    EXPECT_EQ(std::bit_cast<uint32_t>(p.value), p.bits) << p.name << " = " << p.value;
  }
}

}  // namespace
}  // namespace tw::engine
