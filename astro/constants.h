// The numbers of the astronomy engine, each with its meaning and unit.
#pragma once
#include <cstdint>
#include <numbers>

namespace astro {

constexpr double PI = std::numbers::pi;

// ---- Calendar -----------------------------------------------------------------------------------

// The years a date may carry: 1 January -9999 to 31 December 99999. Over this range no step of
// the 32-bit day count overflows.
constexpr std::int32_t FIRST_YEAR = -9999;
constexpr std::int32_t LAST_YEAR = 99999;

// The calendar reform: the Julian calendar runs up to and including 4 October 1582, the Gregorian
// calendar from 15 October 1582. The switch is tested on the 5th, so the ten dates that never
// existed (5 to 14 October 1582) are read as Gregorian dates.
constexpr std::int32_t REFORM_YEAR = 1582;
constexpr std::int32_t REFORM_MONTH = 10;
constexpr std::int32_t REFORM_SWITCH_DAY = 5;

// Day count of the Gregorian regime at 0 January 1581 before its year and leap-day terms: the
// count of 15 October 1582 comes out as 577 737, one after 4 October 1582 (577 736).
constexpr std::int32_t GREGORIAN_COUNT_OFFSET = 577084;

// Days before the first day of each month of a common year, indexed by month 1..12 (index 0
// unused). Leap days are added by the leap-day term of each regime.
constexpr std::int32_t MONTH_START_DAYS[13] = {0,   0,   31,  59,  90,  120, 151,
                                               181, 212, 243, 273, 304, 334};

// ---- Clocks -------------------------------------------------------------------------------------

// The reference moment, zero of every clock: 23 September 1999, 0:00 local mean solar time. The
// Sun stands at the autumn equinox point, the meridian at midnight passes through right ascension
// 0 h and the Earth's axis points to the pole of the catalogue frame.
constexpr std::int16_t REFERENCE_DAY = 23;
constexpr std::int16_t REFERENCE_MONTH = 9;
constexpr std::int32_t REFERENCE_YEAR = 1999;

// Hours and minutes in one mean solar day.
constexpr double HOURS_PER_DAY = 24;
constexpr double MINUTES_PER_DAY = 1440;

// Sidereal days (turns of the Earth relative to the stars) in one sidereal year.
constexpr double SIDEREAL_DAYS_PER_SIDEREAL_YEAR = 366.2563657;
// Length of the sidereal year in mean solar days: the Sun comes back to the same place among the
// stars after this time.
constexpr double SIDEREAL_YEAR_DAYS = 365.2563657;

// One full turn of the Earth's axis around the ecliptic pole takes this many tropical years...
constexpr double PRECESSION_PERIOD_YEARS = 25800;
// ...of this many mean solar days each.
constexpr double TROPICAL_YEAR_DAYS = 365.242199;

// Obliquity of the ecliptic, degrees: the half-angle of the precession cone, and the declination
// of the winter solstice point below the equator.
constexpr double OBLIQUITY_DEG = 23.5;

// Hours of right ascension in one full turn (12 h is half a turn).
constexpr double HOURS_PER_HALF_TURN = 12;

// ---- Camera -------------------------------------------------------------------------------------

// Largest distance from the film centre, millimetres, at which an object can still be on the
// picture; it lies outside the film's half-diagonal of 21.63 mm, so every film point is reached.
constexpr double RADIUS_LIMIT_MM = 24;
// Film radius given to an object exactly 90 degrees from the line of sight in the linear mode,
// where the tangent has no value; the hemisphere test rejects such an object anyway.
constexpr double SUBSTITUTE_RADIUS_MM = 10000;

// ---- Sun and planets ----------------------------------------------------------------------------

// The two points that span the ecliptic: the autumn equinox point (right ascension 12 h,
// declination 0) and the winter solstice point (right ascension 18 h, declination -23.5 degrees).
constexpr double AUTUMN_EQUINOX_RA_H = 12;
constexpr double WINTER_SOLSTICE_RA_H = 18;

} // namespace astro
