// The planet model: the elements table and the steps from a date to a planet's place on the
// ecliptic. sun_direction and planet_direction (astro.h) are built from these.
#pragma once
#include <cstdint>

#include "astro/astro.h"
#include "astro/real_sky_engine.h"

// Which formula gives a planet's angle from the Sun: inner planets (orbit inside the Earth's)
// move east of the Sun after the epoch conjunction, outer planets west.
enum class ElongationRule : std::uint8_t { Inner, Outer };

// One planet of the model: a circle in the plane of the ecliptic around the Sun.
struct PlanetRow {
  char letter;                  // key of the planet, as in the planet table of the settings
  const char* name;             // English name, for messages of the tests
  std::int16_t epoch_day;       // date of one conjunction with the Sun, 0:00 local solar time
  std::int16_t epoch_month;
  std::int32_t epoch_year;
  double mean_distance_au;      // A: radius of the orbit, astronomical units
  double synodic_period_days;   // B: from one conjunction to the next of the same kind, days
  ElongationRule rule;
  real_sky::Body body;           // the same planet in the real sky's engine
};

constexpr int PLANET_COUNT = 8;

// Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto: the one table of the planets'
// letters.
enum PlanetIndex : int { MERCURY, VENUS, MARS, JUPITER, SATURN, URANUS, NEPTUNE, PLUTO };
extern const PlanetRow PlanetElements[PLANET_COUNT];

// The row of a planet letter, or nullptr for a letter that is not in the table.
const PlanetRow* find_planet_elements(char letter);

// The point of the ecliptic at ecliptic angle lambda_rad (radians, from the autumn equinox point
// toward the winter solstice point); unit vector, catalogue frame.
Vec3 ecliptic_point(double lambda_rad);

// The Sun's ecliptic angle, radians, for a sidereal day count: 2 pi frac(sd / 366.2563657),
// negative before the reference moment.
double sun_ecliptic_angle(double sidereal_days);

// Days since a planet's epoch conjunction at the given date and clock time (local solar time);
// negative before the epoch.
double days_since_epoch(const PlanetRow& planet, std::int16_t day, std::int16_t month,
                        std::int32_t year, std::int16_t hour, std::int16_t minute);

// Synodic phase, radians: 2 pi frac(t / B) for t days since the epoch and a synodic period of B
// days; 0 at the epoch, negative before it.
double synodic_phase(double days, double synodic_period_days);

// Elongation, radians: the planet's angle from the Sun along the ecliptic as seen from the Earth,
// for a planet at mean_distance_au from the Sun and synodic phase m_rad; positive west of the Sun.
double elongation(double mean_distance_au, double m_rad, ElongationRule rule);
