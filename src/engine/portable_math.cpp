// The portable math functions: argument reduction and series in double precision, using only the
// operations IEEE 754 rounds exactly (and the exact helpers floor, fmod, frexp, ldexp, copysign),
// so that every processor computes the same bits; the build turns off fused multiply-add.
#include "engine/portable_math.hpp"

#include <cmath>
#include <limits>

namespace tw::engine {
namespace {

constexpr double kPortablePi = 3.14159265358979323846;
constexpr double kPortableHalfPi = kPortablePi / 2;
// pi/2 split in two: the high part has 33 significant bits, so that k * high is exact for the
// quadrant counts k of every angle a battle meets.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 0.636619772367581343076;
constexpr double kSqrt3 = 1.73205080756887729353;
constexpr double kTanPiOverTwelve = 0.267949192431122706473;  // 2 - sqrt(3)
constexpr double kSqrtHalf = 0.707106781186547524401;
constexpr double kLn2 = 0.693147180559945309417;
// ln 2 split as pi/2 is, for the reduction of exp.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896340736;
constexpr float kFloatInfinity = std::numeric_limits<float>::infinity();

// sin and cos on [-pi/4, pi/4]: their Taylor series to the 13th and 14th power, whose first
// omitted term is below 1e-13 there.
double SinKernel(double y) {
  if (y == 0) return y;  // keeps the sign of a zero
  const double y2 = y * y;
  double p = -1.0 / 6227020800.0;  // -1/13!
  p = p * y2 + 1.0 / 39916800.0;
  p = p * y2 - 1.0 / 362880.0;
  p = p * y2 + 1.0 / 5040.0;
  p = p * y2 - 1.0 / 120.0;
  p = p * y2 + 1.0 / 6.0;
  return y - y * y2 * p;
}

double CosKernel(double y) {
  const double y2 = y * y;
  double p = 1.0 / 87178291200.0;  // 1/14!
  p = p * y2 - 1.0 / 479001600.0;
  p = p * y2 + 1.0 / 3628800.0;
  p = p * y2 - 1.0 / 40320.0;
  p = p * y2 + 1.0 / 720.0;
  p = p * y2 - 1.0 / 24.0;
  p = p * y2 + 1.0 / 2.0;
  return 1.0 - y2 * p;
}

// The angle reduced to [-pi/4, pi/4] and its quadrant (0 to 3).
struct ReducedAngle {
  double y;
  int quadrant;
};

ReducedAngle Reduce(double x) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  double quadrant = std::fmod(k, 4.0);
  if (quadrant < 0) quadrant += 4;
  return {(x - k * kHalfPiHigh) - k * kHalfPiLow, static_cast<int>(quadrant)};
}

// atan on all of the line: atan(x) = pi/2 - atan(1/x) above 1, then
// atan(x) = pi/6 + atan((x sqrt3 - 1) / (sqrt3 + x)) above tan(pi/12), and the series below it
// (its first omitted term, x^25/25, is below 1e-15 there).
double AtanOf(double x) {
  const bool negative = std::signbit(x);
  double a = std::fabs(x);
  const bool inverted = a > 1;
  if (inverted) a = 1 / a;
  double offset = 0;
  if (a > kTanPiOverTwelve) {
    a = (a * kSqrt3 - 1) / (kSqrt3 + a);
    offset = kPortablePi / 6;
  }
  const double a2 = a * a;
  double p = 1.0 / 23.0;
  for (int n = 21; n >= 3; n -= 2) p = 1.0 / n - a2 * p;
  // p is now 1/3 - a2/5 + a2^2/7 ...; the series is a - a^3 p.
  double r = offset + (a - a * a2 * p);
  if (inverted) r = kPortableHalfPi - r;
  return negative ? -r : r;
}

// ln a for a finite a > 0: a = m 2^e with m in [sqrt(1/2), sqrt(2)), and
// ln m = 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172 (series to s^21).
double LogOf(double a) {
  int e = 0;
  double m = std::frexp(a, &e);
  if (m < kSqrtHalf) {
    m *= 2;
    e -= 1;
  }
  const double s = (m - 1) / (m + 1);
  const double s2 = s * s;
  double p = 1.0 / 21.0;
  for (int n = 19; n >= 1; n -= 2) p = p * s2 + 1.0 / n;
  return e * kLn2 + 2 * s * p;
}

// e^t for |t| below about 700: t = k ln2 + r with |r| <= ln2 / 2, and e^r from its Taylor series
// to the 13th power (first omitted term below 1e-17).
double ExpOf(double t) {
  const double k = std::floor(t * kInvLn2 + 0.5);
  const double r = (t - k * kLn2High) - k * kLn2Low;
  double p = 1.0 / 6227020800.0;  // 1/13!
  const double factorials[] = {479001600.0, 39916800.0, 3628800.0, 362880.0, 40320.0, 5040.0, 720.0,
                               120.0,       24.0,       6.0,       2.0,      1.0,     1.0};
  for (double f : factorials) p = p * r + 1.0 / f;
  return std::ldexp(p, static_cast<int>(k));
}

// Whether a finite y is a whole number, and an odd one.
bool IsWhole(float y) { return std::floor(y) == y; }
bool IsOddWhole(float y) { return IsWhole(y) && std::fabs(std::fmod(y, 2.0f)) == 1.0f; }

}  // namespace

float PortableSin(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  const ReducedAngle a = Reduce(radians);
  switch (a.quadrant) {
    case 0:
      return static_cast<float>(SinKernel(a.y));
    case 1:
      return static_cast<float>(CosKernel(a.y));
    case 2:
      return static_cast<float>(-SinKernel(a.y));
    default:
      return static_cast<float>(-CosKernel(a.y));
  }
}

float PortableCos(float radians) {
  if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
  const ReducedAngle a = Reduce(radians);
  switch (a.quadrant) {
    case 0:
      return static_cast<float>(CosKernel(a.y));
    case 1:
      return static_cast<float>(-SinKernel(a.y));
    case 2:
      return static_cast<float>(-CosKernel(a.y));
    default:
      return static_cast<float>(SinKernel(a.y));
  }
}

float PortableAtan(float x) {
  if (std::isnan(x)) return x;
  return static_cast<float>(AtanOf(x));
}

float PortableAtan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
  const double pi = std::copysign(kPortablePi, static_cast<double>(y));
  const double halfPi = std::copysign(kPortableHalfPi, static_cast<double>(y));
  if (y == 0) return std::signbit(x) ? static_cast<float>(pi) : y;
  if (std::isinf(x)) {
    if (std::isinf(y)) return static_cast<float>(x > 0 ? halfPi / 2 : halfPi * 1.5);
    return x > 0 ? std::copysign(0.0f, y) : static_cast<float>(pi);
  }
  if (x == 0 || std::isinf(y)) return static_cast<float>(halfPi);
  double r = AtanOf(static_cast<double>(y) / x);
  if (x < 0) r += pi;
  return static_cast<float>(r);
}

float PortablePow(float x, float y) {
  if (y == 0 || x == 1) return 1;
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
  if (std::isinf(y)) {
    const float a = std::fabs(x);
    if (a == 1) return 1;
    return (a < 1) == (y > 0) ? 0.0f : kFloatInfinity;
  }
  const bool odd = IsOddWhole(y);
  if (x == 0 || std::isinf(x)) {
    // Zero and infinity: a power that is zero or infinite, negative for an odd power of a
    // negative base.
    const float magnitude = (x == 0) == (y > 0) ? 0.0f : kFloatInfinity;
    return odd && std::signbit(x) ? -magnitude : magnitude;
  }
  if (x < 0 && !IsWhole(y)) return std::numeric_limits<float>::quiet_NaN();
  const float sign = x < 0 && odd ? -1.0f : 1.0f;
  const double t = y * LogOf(std::fabs(static_cast<double>(x)));
  // Past these the float result is infinite or zero; e^t itself stays within double range.
  if (t > 89) return sign * kFloatInfinity;
  if (t < -104) return sign * 0.0f;
  const double r = ExpOf(t);
  if (r > std::numeric_limits<float>::max()) return sign * kFloatInfinity;
  return sign * static_cast<float>(r);
}

}  // namespace tw::engine
