// The Sun and the planets on a fixed ecliptic of the catalogue frame: uniform circles, no
// eccentricity, no inclination, no light time.
#include <cmath>

#include "astro/astro.h"
#include "astro/constants.h"
#include "astro/planets.h"

using namespace astro;

// ecliptic_point: a point of the ecliptic.
//   lambda_rad  ecliptic angle, radians, from the autumn equinox point V1 (12 h, 0) toward the
//               winter solstice point V2 (18 h, -23.5): 0 autumn equinox, pi/2 winter solstice,
//               pi vernal equinox, 3 pi / 2 summer solstice
//   result      unit vector, catalogue frame: turn_toward(V1, V2, lambda)
Vec3 ecliptic_point(double lambda_rad) {
  static const Vec3 v1 = radec_to_vec(0, AUTUMN_EQUINOX_RA_H);
  static const Vec3 v2 = radec_to_vec(deg_to_rad(-OBLIQUITY_DEG), WINTER_SOLSTICE_RA_H);
  return turn_toward(v1, v2, lambda_rad);
}

// sun_ecliptic_angle: where the Sun stands on the ecliptic; one turn per sidereal year.
//   sidereal_days  sidereal day count of the drawing
//   result         radians, 2 pi frac(sd / 366.2563657); 0 at the reference moment (autumn
//                  equinox), negative before it
double sun_ecliptic_angle(double sidereal_days) {
  return 2 * PI * frac(sidereal_days / SIDEREAL_DAYS_PER_SIDEREAL_YEAR);
}

// days_since_epoch: time since the planet's epoch conjunction.
//   planet                     a row of the elements table
//   day, month, year           date, local solar time
//   hour, minute               clock time, local solar time
//   result                     days, negative before the epoch
double days_since_epoch(const PlanetRow& planet, std::int16_t day, std::int16_t month,
                        std::int32_t year, std::int16_t hour, std::int16_t minute) {
  return days_between(day, month, year, planet.epoch_day, planet.epoch_month, planet.epoch_year) +
         hour / HOURS_PER_DAY + minute / MINUTES_PER_DAY;
}

// synodic_phase: the planet's phase in its synodic cycle.
//   days                 days since the epoch conjunction
//   synodic_period_days  synodic period B, days
//   result               radians, 2 pi frac(t / B): 0 at the epoch, negative before it
double synodic_phase(double days, double synodic_period_days) {
  return 2 * PI * frac(days / synodic_period_days);
}

// elongation: the planet's angle from the Sun along the ecliptic, as seen from the Earth.
//   mean_distance_au  A, the planet's distance from the Sun, AU (the Earth's orbit has radius 1)
//   m_rad             synodic phase M, radians: the angle at the Sun from the far side of the Sun
//   rule              inner (Mercury, Venus) or outer (all others)
//   result            radians, positive west of the Sun: the inner rule gives a negative angle
//                     after the epoch, the outer rule a positive one
double elongation(double mean_distance_au, double m_rad, ElongationRule rule) {
  const double a = mean_distance_au;
  if (rule == ElongationRule::Inner) return std::atan(a * std::sin(-m_rad) / (a * std::cos(m_rad) + 1));
  const double k = a * std::cos(m_rad) + 1;
  if (k == 0) return a * std::sin(m_rad) > 0 ? PI / 2 : -PI / 2;
  if (k > 0) return std::atan(a * std::sin(m_rad) / k);
  return std::atan(a * std::sin(m_rad) / k) + PI;
}

// sun_direction: the Sun.
//   sidereal_day_count  sidereal day count of the current ViewFrame
//   result              unit vector, catalogue frame, on the ecliptic
Vec3 sun_direction(double sidereal_day_count) {
  return ecliptic_point(sun_ecliptic_angle(sidereal_day_count));
}

// planet_direction: a planet.
//   letter              the planet's key: m v r j s u n p
//   day, month, year    date of the settings, local solar time
//   hour, minute        clock time of the settings
//   sidereal_day_count  sidereal day count of the ViewFrame built from the same settings
//   result              unit vector, catalogue frame, on the ecliptic at the Sun's angle minus
//                       the elongation. A letter outside the table (no caller passes one) is
//                       placed at the Sun.
Vec3 planet_direction(char letter, std::int16_t day, std::int16_t month, std::int32_t year,
                      std::int16_t hour, std::int16_t minute, double sidereal_day_count) {
  const double lambda_sun = sun_ecliptic_angle(sidereal_day_count);
  const PlanetRow* planet = find_planet_elements(letter);
  if (planet == nullptr) return ecliptic_point(lambda_sun);
  const double t = days_since_epoch(*planet, day, month, year, hour, minute);
  const double m = synodic_phase(t, planet->synodic_period_days);
  const double epsilon = elongation(planet->mean_distance_au, m, planet->rule);
  return ecliptic_point(lambda_sun - epsilon);
}
