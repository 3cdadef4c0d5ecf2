// Vectors in the celestial frame (+z north celestial pole, +y right ascension 0 h, +x right
// ascension 18 h; right-handed), the elementary real functions and the angles between directions.
#include <cmath>

#include "astro/astro.h"
#include "astro/constants.h"

using namespace astro;

// frac: the fractional part, keeping the sign of its argument.
//   x       any real
//   result  x - trunc(x): frac(1.25) = 0.25, frac(-1.25) = -0.25
double frac(double x) { return x - std::trunc(x); }

// deg_to_rad: an angle in degrees to radians.
//   degrees  angle, degrees
//   result   degrees x pi / 180, radians
double deg_to_rad(double degrees) { return degrees * PI / 180; }

// rad_to_deg: an angle in radians to degrees.
//   radians  angle, radians
//   result   radians x 180 / pi, degrees
double rad_to_deg(double radians) { return radians * 180 / PI; }

// vec_cross: the cross product a x b, in this operand order.
//   a, b    vectors, same frame
//   result  (a.y b.z - a.z b.y, a.z b.x - a.x b.z, a.x b.y - a.y b.x); (+x) x (+y) = +z
Vec3 vec_cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// turn_toward: the engine's only rotation. For perpendicular unit vectors a and b, the unit vector
// at angle t from a on the great circle through a and b, in the sense from a toward b.
//   a, b    unit vectors, same frame, perpendicular
//   t_rad   angle, radians: 0 gives a, pi/2 gives b, pi gives -a
//   result  a cos t + b sin t, component by component, same frame
Vec3 turn_toward(Vec3 a, Vec3 b, double t_rad) {
  const double c = std::cos(t_rad);
  const double s = std::sin(t_rad);
  return {a.x * c + b.x * s, a.y * c + b.y * s, a.z * c + b.z * s};
}

// turn_toward_deg: turn_toward with the angle in degrees.
//   a, b    unit vectors, same frame, perpendicular
//   t_deg   angle, degrees
//   result  turn_toward(a, b, deg_to_rad(t_deg))
Vec3 turn_toward_deg(Vec3 a, Vec3 b, double t_deg) { return turn_toward(a, b, deg_to_rad(t_deg)); }

// arc_cos: the arccosine built from arctangent and square root.
//   x       any real; values just outside -1..1, as rounding can give a dot product of two unit
//           vectors, are taken as 1 or -1
//   result  angle, radians, 0..pi: 0 for x >= 1, pi for x <= -1
double arc_cos(double x) {
  if (x >= 1) return 0;
  if (x > 0) return std::atan(std::sqrt(1 - x * x) / x);
  if (x == 0) return PI / 2;
  if (x > -1) return std::atan(std::sqrt(1 - x * x) / x) + PI;
  return PI;
}

// angle_between: the angle between two directions.
//   a, b    unit vectors, same frame (not normalised here)
//   result  arc_cos(a . b), radians, 0..pi
double angle_between(Vec3 a, Vec3 b) { return arc_cos(vec_dot(a, b)); }
