// The camera turned by hand: from a pixel back to the direction it shows, and the aim of an
// unrolled camera that puts a given direction on a given pixel.
//
// The camera of project_to_screen, for azimuth A and height h, in the horizon frame (north,
// east, zenith): line of sight V = cos h H + sin h Z with H the horizon point at A, up
// U = -sin h H + cos h Z, right R = V x U = the horizon point at A + 90 degrees. A direction that
// lands at film displacement (u right, w down) at angle alpha from the line of sight is
// cos alpha V + sin alpha (u R - w U) / r, r = the film radius.
#include <algorithm>
#include <cmath>

#include "astro/astro.h"
#include "astro/constants.h"

using namespace astro;

namespace {

// Below this a length of a vector's part counts as none (the part's direction is undefined).
constexpr double NO_LENGTH = 1e-12;

// The camera's line of sight for an aim, in the horizon frame.
HorizonDirection line_of_sight(const CameraAim& aim) {
  return {std::cos(aim.height_rad) * std::cos(aim.direction_rad),
          std::cos(aim.height_rad) * std::sin(aim.direction_rad), std::sin(aim.height_rad)};
}

// The angle between two unit vectors of the horizon frame, radians.
double angle_apart(const HorizonDirection& a, const HorizonDirection& b) {
  const double dot = a.north * b.north + a.east * b.east + a.up * b.up;
  return std::acos(std::clamp(dot, -1.0, 1.0));
}

} // namespace

// camera_ray_at_pixel: the direction, seen from the camera, that projects to a pixel.
//   x, y             the pixel (screen rows grow downwards); any real values
//   frame            film centre (pixels) and pixels per film millimetre (y negative)
//   focal_length_mm  focal length, millimetres, positive
//   linear           true: ideal camera (radius f tan alpha); false: fish-eye (f alpha)
//   result           unit vector in the camera frame; the film centre gives (1, 0, 0)
CameraRay camera_ray_at_pixel(double x, double y, const FrameMapping& frame, double focal_length_mm,
                              bool linear) {
  const double u = (x - frame.centre_x) / frame.pixels_per_mm_x; // film mm to the right
  const double w = (frame.centre_y - y) / frame.pixels_per_mm_y; // film mm downward
  const double r = std::hypot(u, w);
  if (r == 0) return {1, 0, 0};
  const double alpha = film_angle_rad(r, focal_length_mm, linear);
  const double s = std::sin(alpha);
  return {std::cos(alpha), s * u / r, -s * w / r};
}

// ray_on_sky: where a camera ray points on the sky for a camera aimed so.
//   ray     unit vector in the camera frame
//   aim     azimuth and height of the line of sight, radians
//   result  unit vector in the horizon frame
HorizonDirection ray_on_sky(const CameraRay& ray, const CameraAim& aim) {
  const double ch = std::cos(aim.height_rad), sh = std::sin(aim.height_rad);
  const double ca = std::cos(aim.direction_rad), sa = std::sin(aim.direction_rad);
  const double ahead = ray.forward * ch - ray.up * sh; // along the horizon point straight ahead
  return {ahead * ca - ray.right * sa, ahead * sa + ray.right * ca, ray.forward * sh + ray.up * ch};
}

// direction_for_height: the azimuth that turns a camera ray onto the azimuth of a target, with
// the camera at a given height.
//   target                  unit vector in the horizon frame
//   ray                     unit vector in the camera frame
//   height_rad              the camera's height, radians
//   fallback_direction_rad  returned when either has no horizontal part (straight up or down)
//   result                  azimuth of the line of sight, radians, not wrapped
double direction_for_height(const HorizonDirection& target, const CameraRay& ray, double height_rad,
                            double fallback_direction_rad) {
  const double ahead = ray.forward * std::cos(height_rad) - ray.up * std::sin(height_rad);
  if (std::hypot(target.north, target.east) < NO_LENGTH || std::hypot(ahead, ray.right) < NO_LENGTH)
    return fallback_direction_rad;
  return std::atan2(target.east, target.north) - std::atan2(ray.right, ahead);
}

// aim_ray_at: the unrolled camera that puts a target on a camera ray, as nearly as a height
// within the limits allows.
//   target                unit vector in the horizon frame
//   ray                   unit vector in the camera frame (the pixel the target should land on)
//   near                  the aim to stay close to where two aims serve (radians)
//   lowest_height_rad,    the heights the camera may take, radians
//   highest_height_rad
//   result                the aim, radians: the target's height fixes the camera's height (the
//                         nearer of the two solutions to `near`, or the nearest reachable height
//                         when none reaches it), held within the limits; the azimuth then brings
//                         the target onto the ray's azimuth
CameraAim aim_ray_at(const HorizonDirection& target, const CameraRay& ray, const CameraAim& near,
                     double lowest_height_rad, double highest_height_rad) {
  // The target's height: sin(height of target) = forward sin h + up cos h = rho sin(h + phi).
  const double s = std::clamp(target.up, -1.0, 1.0);
  const double rho = std::hypot(ray.forward, ray.up);
  const double phi = std::atan2(ray.up, ray.forward);
  double heights[2] = {near.height_rad, near.height_rad};
  int count = 1;
  if (rho >= NO_LENGTH) {
    if (std::abs(s) >= rho) {
      heights[0] = (s > 0 ? PI / 2 : -PI / 2) - phi;
    } else {
      const double q = std::asin(s / rho);
      heights[0] = q - phi;
      heights[1] = PI - q - phi;
      count = 2;
    }
  }
  CameraAim best = near;
  double best_distance = 4 * PI;
  for (int i = 0; i < count; ++i) {
    const double h = std::clamp(std::remainder(heights[i], 2 * PI), lowest_height_rad, highest_height_rad);
    const CameraAim aim = {direction_for_height(target, ray, h, near.direction_rad), h};
    const double distance = angle_apart(line_of_sight(aim), line_of_sight(near));
    if (distance < best_distance) {
      best = aim;
      best_distance = distance;
    }
  }
  return best;
}
