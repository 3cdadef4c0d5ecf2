// Small helpers of the astronomy tests: catalogue coordinates read back from vectors, and the
// 640 x 480 photo frame.
#pragma once
#include <cmath>

#include "astro/astro.h"
#include "astro/constants.h"

namespace astro_test {

using astro::PI;
constexpr double DEG = 180 / PI;

// Right ascension (hours, 0..24) and declination (degrees) of a direction in the celestial frame
// (+y at 0 h, +x at 18 h, +z the north pole).
struct RaDec {
  double ra_h, dec_deg;
};
inline RaDec ra_dec_of(Vec3 v) {
  const double dec = std::atan2(v.z, std::hypot(v.x, v.y)) * DEG;
  double ra = -std::atan2(v.x, v.y) * 12 / PI;
  if (ra < 0) ra += 24;
  if (ra >= 24) ra -= 24;
  return {ra, dec};
}

// Difference of two right ascensions, hours, in -12..12.
inline double ra_difference(double a_h, double b_h) {
  double d = std::fmod(a_h - b_h, 24.0);
  if (d > 12) d -= 24;
  if (d < -12) d += 24;
  return d;
}

inline double length_of(Vec3 v) { return std::sqrt(vec_dot(v, v)); }

// The photo frame of the VGA 640 x 480 screen.
inline FrameMapping vga_frame() {
  return FrameMapping{319.5, 210.5, 629.0 / 36, -419.0 / 24, 4, 635, 0, 421};
}

// The default view: latitude 52, 1 January 2000 0:00, looking south 45 degrees high, through a
// linear 12 mm lens.
inline Observer default_observer() {
  Observer o{};
  o.latitude_rad = deg_to_rad(52);
  o.year = 2000;
  o.month = 1;
  o.day = 1;
  o.view_direction_deg = 180;
  o.view_height_deg = 45;
  return o;
}
constexpr bool DEFAULT_LINEAR = true;
constexpr double DEFAULT_FOCAL_LENGTH_MM = 12;

} // namespace astro_test
