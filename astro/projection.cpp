// The camera: one direction on the sky to a pixel of the photo frame.
#include <cmath>
#include <cstdint>

#include "astro/astro.h"
#include "astro/constants.h"

using namespace astro;

namespace {

constexpr ScreenPoint NOT_VISIBLE = {false, 0, 0};

// Film radius of an object at angle alpha (sine sin_alpha) from the line of sight, millimetres.
double film_radius(double alpha, double sin_alpha, bool linear, double focal_length_mm) {
  if (!linear) return focal_length_mm * alpha;
  const double cos_alpha = std::cos(alpha);
  if (cos_alpha == 0) return SUBSTITUTE_RADIUS_MM;
  return focal_length_mm * sin_alpha / cos_alpha;
}

// A pixel coordinate rounded to the nearest integer with halves to the even neighbour (the
// default rounding mode), or false when it does not fit in 16 bits (a negative lens throws far
// objects there) or is not a number.
bool to_pixel(double position, std::int16_t& pixel) {
  const double rounded = std::nearbyint(position);
  if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) return false;
  pixel = static_cast<std::int16_t>(rounded);
  return true;
}

// The camera's up: 90 degrees above the line of sight in its vertical plane, a unit vector.
Vec3 camera_up(Vec3 horizontal, Vec3 zenith, double view_height_rad) {
  return turn_toward(horizontal, zenith, view_height_rad + PI / 2);
}

// The pixel of film displacement u (to the right) and w (downward), millimetres, and whether it
// lies strictly inside the frame lines.
ScreenPoint place_on_film(double u, double w, const FrameMapping& frame) {
  ScreenPoint p = NOT_VISIBLE;
  if (!to_pixel(frame.centre_x + frame.pixels_per_mm_x * u, p.x)) return NOT_VISIBLE;
  if (!to_pixel(frame.centre_y - frame.pixels_per_mm_y * w, p.y)) return NOT_VISIBLE;
  p.visible = frame.frame_left < p.x && p.x < frame.frame_right && frame.frame_top < p.y &&
              p.y < frame.frame_bottom;
  return p;
}

} // namespace

// film_angle_rad: the angle from the line of sight at which an object reaches a film radius, the
// inverse of the film radius.
//   radius_mm        film radius, millimetres, not negative
//   focal_length_mm  focal length, millimetres, positive
//   linear           true: ideal camera (radius f tan alpha); false: fish-eye (f alpha)
//   result           radians: atan(radius / f) for the ideal camera, radius / f for the fish-eye
double film_angle_rad(double radius_mm, double focal_length_mm, bool linear) {
  return linear ? std::atan(radius_mm / focal_length_mm) : radius_mm / focal_length_mm;
}

// project_to_screen: where a direction lands on the picture of the camera.
//   horizontal, zenith, view  from the ViewFrame of the drawing, unit vectors, catalogue frame
//   s                         the object's direction, unit vector, catalogue frame
//   below_horizon_allowed     false for stars and planets, true for the Sun and the horizon point
//   linear                    true: ideal camera (radius f tan alpha); false: fish-eye (f alpha)
//   frame                     film centre (pixels), pixels per film millimetre (y negative) and
//                             the four frame lines (pixels)
//   focal_length_mm           focal length, millimetres; negative turns the picture by 180
//                             degrees
//   view_height_rad           the view height that built `view`, radians
//   result                    visible when the object passes the horizon, hemisphere and radius
//                             tests and its pixel lies strictly inside the frame lines; x, y the
//                             pixel (screen rows grow downwards), meaningful only when visible
ScreenPoint project_to_screen(Vec3 horizontal, Vec3 zenith, Vec3 view, Vec3 s,
                              bool below_horizon_allowed, bool linear, const FrameMapping& frame,
                              double focal_length_mm, double view_height_rad) {
  // The steps below depend only on their inputs, so the rejecting tests run before the work they
  // would waste: the horizon test before the angle from the line of sight, both before the film
  // radius.
  if (!below_horizon_allowed && angle_between(s, zenith) > PI / 2) return NOT_VISIBLE;
  const double alpha = angle_between(s, view);
  if (alpha >= PI / 2) return NOT_VISIBLE;
  const double sin_alpha = std::sin(alpha);
  const double r = film_radius(alpha, sin_alpha, linear, focal_length_mm);
  if (r > RADIUS_LIMIT_MM) return NOT_VISIBLE;
  if (r == 0) return place_on_film(0, 0, frame);
  const Vec3 up = camera_up(horizontal, zenith, view_height_rad);
  const Vec3 right = vec_cross(view, up);
  const Vec3 q = vec_cross(s, view);
  return place_on_film(r * vec_dot(up, q) / sin_alpha, r * vec_dot(q, right) / sin_alpha, frame);
}

// prepare_projection: the inputs of project_to_screen that stay the same for a whole drawing,
// with what follows from them once.
//   horizontal, zenith, view  from the ViewFrame of the drawing, unit vectors, catalogue frame
//   linear, frame, focal_length_mm, view_height_rad   as for project_to_screen
//   result  the camera's up and right, and the dot product with `view` below which the hemisphere
//           or the radius test surely rejects an object: the cosine of the angle at which the
//           film radius reaches its limit, plus a margin (a positive focal length only; a zero or
//           negative one is never limited by the radius), or just below 0
PreparedProjection prepare_projection(Vec3 horizontal, Vec3 zenith, Vec3 view, bool linear,
                                      const FrameMapping& frame, double focal_length_mm,
                                      double view_height_rad) {
  PreparedProjection camera{zenith, view, {}, {}, linear, frame, focal_length_mm,
                            -PREPARED_DOT_BAND};
  camera.up = camera_up(horizontal, zenith, view_height_rad);
  camera.right = vec_cross(view, camera.up);
  if (focal_length_mm > 0) {
    const double limit_rad = film_angle_rad(RADIUS_LIMIT_MM, focal_length_mm, linear);
    const double beyond_rad = limit_rad + PREPARED_RADIUS_MARGIN_RAD;
    if (beyond_rad < PI / 2) camera.reject_below_cos = std::cos(beyond_rad);
  }
  return camera;
}

// project_prepared: project_to_screen with a prepared camera, to the same bit. The horizon, the
// hemisphere and the radius are decided by dot products wherever these are far from the
// thresholds; near them, and for every object that may be on the picture, by the same angles as
// project_to_screen.
//   camera                  from prepare_projection
//   s                       the object's direction, unit vector, catalogue frame
//   below_horizon_allowed   false for stars and planets, true for the Sun and the horizon point
//   result                  exactly project_to_screen's for the same inputs
ScreenPoint project_prepared(const PreparedProjection& camera, Vec3 s, bool below_horizon_allowed) {
  if (!below_horizon_allowed) {
    const double height_cos = vec_dot(s, camera.zenith);
    if (height_cos < -PREPARED_DOT_BAND) return NOT_VISIBLE;
    if (!(height_cos >= PREPARED_DOT_BAND) && angle_between(s, camera.zenith) > PI / 2)
      return NOT_VISIBLE;
  }
  if (vec_dot(s, camera.view) < camera.reject_below_cos) return NOT_VISIBLE;
  const double alpha = angle_between(s, camera.view);
  if (alpha >= PI / 2) return NOT_VISIBLE;
  const double sin_alpha = std::sin(alpha);
  const double r = film_radius(alpha, sin_alpha, camera.linear, camera.focal_length_mm);
  if (r > RADIUS_LIMIT_MM) return NOT_VISIBLE;
  if (r == 0) return place_on_film(0, 0, camera.frame);
  const Vec3 q = vec_cross(s, camera.view);
  return place_on_film(r * vec_dot(camera.up, q) / sin_alpha,
                       r * vec_dot(q, camera.right) / sin_alpha, camera.frame);
}
