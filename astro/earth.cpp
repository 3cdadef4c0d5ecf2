// The Earth's rotation and precession, and the observer's frame in the catalogue frame.
#include <cmath>

#include "astro/astro.h"
#include "astro/constants.h"

using namespace astro;

namespace {

// Whole days from the reference date to the given date, without the clock time.
std::int32_t days_since_reference(std::int16_t day, std::int16_t month, std::int32_t year) {
  return days_between(day, month, year, REFERENCE_DAY, REFERENCE_MONTH, REFERENCE_YEAR);
}

} // namespace

// radec_to_vec: catalogue coordinates to a direction.
//   declination_rad    declination, radians, north positive
//   right_ascension_h  right ascension, hours
//   result             unit vector, celestial frame: 0 h on +y, 6 h on -x, 12 h on -y, 18 h on +x,
//                      declination +90 degrees on +z
Vec3 radec_to_vec(double declination_rad, double right_ascension_h) {
  const double a = -right_ascension_h * PI / HOURS_PER_HALF_TURN;
  const double c = std::cos(declination_rad);
  return {c * std::sin(a), c * std::cos(a), std::sin(declination_rad)};
}

// sidereal_day_count: sidereal days since the reference moment (23 September 1999, 0:00).
//   day, month, year  date, local mean solar time
//   hour, minute      clock time, local mean solar time
//   result            sidereal days, unreduced (about 3.6e7 at the end of the calendar), negative
//                     before the reference moment
double sidereal_day_count(std::int16_t day, std::int16_t month, std::int32_t year,
                          std::int16_t hour, std::int16_t minute) {
  const std::int32_t n = days_since_reference(day, month, year);
  return (n + hour / HOURS_PER_DAY + minute / MINUTES_PER_DAY) * SIDEREAL_DAYS_PER_SIDEREAL_YEAR /
         SIDEREAL_YEAR_DAYS;
}

// sidereal_angle: the Earth's turn within the current sidereal day.
//   sidereal_days  sidereal day count (sidereal_day_count)
//   result         radians, 2 pi frac(sidereal_days): strictly between -2 pi and 2 pi, negative
//                  before the reference moment
double sidereal_angle(double sidereal_days) { return 2 * PI * frac(sidereal_days); }

// precession_angle: how far the Earth's axis has turned around the ecliptic pole.
//   day_count  whole days since the reference date
//   result     radians, 2 pi frac(n / 25800 / 365.242199): 0 on the reference date, negative
//              before it
double precession_angle(std::int32_t day_count) {
  return 2 * PI * frac(day_count / PRECESSION_PERIOD_YEARS / TROPICAL_YEAR_DAYS);
}

// precess_to_catalogue: a direction from the equator of a date into the catalogue frame, a turn by
// minus the precession angle about the ecliptic pole (right ascension 18 h, declination 66.5).
//   day_count  whole days since the reference date
//   v          vector in the equatorial frame of that date
//   result     the same direction in the catalogue frame
Vec3 precess_to_catalogue(std::int32_t day_count, Vec3 v) {
  const double p = precession_angle(day_count);
  const double e = deg_to_rad(OBLIQUITY_DEG);
  const double cos_e = std::cos(e), sin_e = std::sin(e);
  const double cos_p = std::cos(p), sin_p = std::sin(p);
  // Onto the ecliptic frame.
  const double x1 = v.x * cos_e - v.z * sin_e;
  const double y1 = v.y;
  const double z1 = v.x * sin_e + v.z * cos_e;
  // Back by the precession angle about the ecliptic pole.
  const double x2 = x1 * cos_p + y1 * sin_p;
  const double y2 = -x1 * sin_p + y1 * cos_p;
  const double z2 = z1;
  // Back onto the equatorial frame.
  return {x2 * cos_e + z2 * sin_e, y2, -x2 * sin_e + z2 * cos_e};
}

// zenith_vector: the point straight above the observer.
//   latitude_rad        latitude, radians, north positive; values beyond +-90 degrees turn on
//   sidereal_angle_rad  sidereal angle, radians
//   day, month, year    the date, for the precession (whole days only)
//   result              unit vector, catalogue frame: declination = latitude at right ascension
//                       theta + P of the equator of the date
Vec3 zenith_vector(double latitude_rad, double sidereal_angle_rad, std::int16_t day,
                   std::int16_t month, std::int32_t year) {
  const std::int32_t n = days_since_reference(day, month, year);
  const double p = precession_angle(n);
  const double a = -sidereal_angle_rad - p;
  const double c = std::cos(latitude_rad);
  const Vec3 z0 = {c * std::sin(a), c * std::cos(a), std::sin(latitude_rad)};
  return precess_to_catalogue(n, z0);
}

// horizon_axes: the north and east points of the observer's horizon.
//   latitude_rad        latitude, radians, north positive
//   sidereal_angle_rad  sidereal angle, radians
//   day, month, year    the date, for the precession (whole days only)
//   zenith              the observer's zenith (zenith_vector of the same inputs), catalogue frame
//   result              north: unit vector, the point of declination 90 - latitude on the
//                       meridian beyond the pole; east = north x zenith; both catalogue frame
HorizonAxes horizon_axes(double latitude_rad, double sidereal_angle_rad, std::int16_t day,
                         std::int16_t month, std::int32_t year, Vec3 zenith) {
  const std::int32_t n = days_since_reference(day, month, year);
  const double p = precession_angle(n);
  const double a = -sidereal_angle_rad - p;
  const double s = -std::sin(latitude_rad);
  const Vec3 q0 = {s * std::sin(a), s * std::cos(a), std::cos(latitude_rad)};
  HorizonAxes axes;
  axes.north = precess_to_catalogue(n, q0);
  axes.east = vec_cross(axes.north, zenith);
  return axes;
}

// build_view_frame: the observer's frame and the camera's line of sight for one drawing.
//   observer  latitude_rad (radians), day, month, year, hour, minute (local mean solar time),
//             view_direction_deg (degrees of azimuth from north through east) and view_height_deg
//             (degrees above the horizon); direction and height are not bounded
//   result    zenith, north, east, horizontal and view as unit vectors in the catalogue frame,
//             the sidereal day count (sidereal days) and the sidereal angle (radians)
ViewFrame build_view_frame(const Observer& observer) {
  const Observer& o = observer;
  ViewFrame f;
  f.sidereal_day_count = sidereal_day_count(o.day, o.month, o.year, o.hour, o.minute);
  f.sidereal_angle = sidereal_angle(f.sidereal_day_count);
  f.zenith = zenith_vector(o.latitude_rad, f.sidereal_angle, o.day, o.month, o.year);
  const HorizonAxes axes =
      horizon_axes(o.latitude_rad, f.sidereal_angle, o.day, o.month, o.year, f.zenith);
  f.north = axes.north;
  f.east = axes.east;
  f.horizontal = turn_toward_deg(f.north, f.east, o.view_direction_deg);
  f.view = turn_toward_deg(f.horizontal, f.zenith, o.view_height_deg);
  return f;
}
