// The angle between two directions of the real sky's engine, for the tests that compare places.
#pragma once
#include <cmath>

#include "astro/real_sky_engine.h"

// Degrees, from the cross and the dot product of a and b (any lengths): exact at small angles,
// where the arc cosine of the dot product loses its digits.
inline double separation_deg(const real_sky::Xyz& a, const real_sky::Xyz& b) {
  constexpr double DEG = 3.14159265358979323846 / 180.0;
  const real_sky::Xyz x = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  return std::atan2(std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]), a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) /
         DEG;
}
