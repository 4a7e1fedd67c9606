// Math functions that give the same bits on every processor and C library: the battle's angles,
// trajectories and level curves go through these instead of the library's sin, cos, atan, atan2
// and pow, whose last bits differ between libraries and between a library's code paths.
#pragma once

namespace tw::engine {

// Each is computed in double precision from additions, multiplications, divisions and square
// roots only (all exactly rounded everywhere), then rounded to float once; within a few units in
// the last place of the library's result.
float PortableSin(float radians);
float PortableCos(float radians);
float PortableAtan(float x);
// The angle of (x, y) in (-pi, pi], with the library's signs at zeros and infinities.
float PortableAtan2(float y, float x);
// x to the power y, with the library's special cases (zero, one, negative bases with whole
// exponents, infinities, NaN).
float PortablePow(float x, float y);

}  // namespace tw::engine
