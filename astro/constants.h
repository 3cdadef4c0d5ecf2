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

// Hours of right ascension (or of the Earth's turn) in half a turn and in a full one, and the
// degrees of one such hour.
constexpr double HOURS_PER_HALF_TURN = 12;
constexpr double HOURS_PER_TURN = 2 * HOURS_PER_HALF_TURN;
constexpr double DEGREES_PER_HOUR = 180 / HOURS_PER_HALF_TURN;
// Degrees in one unit of the real sky's generated tables of places (the added stars, the deep sky
// and the Milky Way keep right ascension and declination in 1/10000 degree).
constexpr double DEGREES_PER_E4DEG = 1.0E-4;

// ---- Camera -------------------------------------------------------------------------------------

// Largest distance from the film centre, millimetres, at which an object can still be on the
// picture; it lies outside the film's half-diagonal of 21.63 mm, so every film point is reached.
constexpr double RADIUS_LIMIT_MM = 24;
// Film radius given to an object exactly 90 degrees from the line of sight in the linear mode,
// where the tangent has no value; the hemisphere test rejects such an object anyway.
constexpr double SUBSTITUTE_RADIUS_MM = 10000;
// Half-width of the band, in units of a dot product of unit vectors, around the horizon's and the
// hemisphere's threshold (a dot product of 0) inside which a prepared projection decides by the
// angles themselves. The arccosine's rounding moves an angle by about 1e-16 radians; outside the
// band the sign of the dot product alone gives the angle tests' answer.
constexpr double PREPARED_DOT_BAND = 1e-9;
// Margin, radians, added to the angle at which the film radius reaches its limit before a
// prepared projection rejects an object by its dot product with the line of sight alone; many
// orders of magnitude above the rounding of the radius chain.
constexpr double PREPARED_RADIUS_MARGIN_RAD = 1e-7;

// ---- Sun and planets ----------------------------------------------------------------------------

// The two points that span the ecliptic: the autumn equinox point (right ascension 12 h,
// declination 0) and the winter solstice point (right ascension 18 h, declination -23.5 degrees).
constexpr double AUTUMN_EQUINOX_RA_H = 12;
constexpr double WINTER_SOLSTICE_RA_H = 18;

// ---- The real sky ----------------------------------------------------------------------------------

// Julian date of 0:00 on day 0 of the calendar (1 January of the year 1, Julian): the day count
// plus this is the Julian date of that day's midnight.
constexpr double JULIAN_DATE_OF_DAY_ZERO = 1721423.5;
// J2000.0, Julian date, and the days of a Julian century and year.
constexpr double J2000_JD = 2451545.0;
constexpr double DAYS_PER_JULIAN_CENTURY = 36525.0;
constexpr double DAYS_PER_JULIAN_YEAR = 365.25;
constexpr double SECONDS_PER_DAY = 86400.0;
constexpr double SECONDS_PER_MINUTE = 60.0;
// The observer's place when none is given: degrees east and north, the middle of the Netherlands.
constexpr double DEFAULT_LONGITUDE_DEG = 5.0;
constexpr double DEFAULT_LATITUDE_DEG = 52.0;
// Obliquity of the ecliptic at J2000.0 (IAU 2006), arc seconds: turns the mean elements' J2000
// ecliptic onto the catalogue's equator.
constexpr double J2000_OBLIQUITY_ARCSEC = 84381.406;
// The astronomical unit, kilometres (IAU 2012), and the speed of light, metres a second.
constexpr double AU_KM = 149597870.7;
constexpr double SPEED_OF_LIGHT_M_S = 299792458.0;
// Light time for one astronomical unit, days (499.004784 s).
constexpr double LIGHT_TIME_AU_DAYS = AU_KM * 1000.0 / SPEED_OF_LIGHT_M_S / SECONDS_PER_DAY;
// Years each standard series is documented for: the Earth and the Moon 1900-2100, the planets
// 1000-3000. Near the ends of a span its result is blended into the next model over this many
// days, so that nothing jumps where one hands over to the other.
constexpr int EARTH_SERIES_FIRST_YEAR = 1900, EARTH_SERIES_LAST_YEAR = 2100;
constexpr int PLANET_SERIES_FIRST_YEAR = 1000, PLANET_SERIES_LAST_YEAR = 3000;
constexpr double MODEL_BLEND_DAYS = 10 * 365.25;
// The span of the mean orbital elements (3000 BC - AD 3000), Julian centuries from J2000. The
// shape of an orbit (size, eccentricity, inclination) is held at its value at the nearer end
// beyond it; the angles run on with their rates.
constexpr double MEAN_ELEMENTS_FIRST_CENTURY = -50.0, MEAN_ELEMENTS_LAST_CENTURY = 10.0;
// The years of the same author's shorter table (1800-2050), which serves Pluto there in full; it
// hands over to the long table over MODEL_BLEND_DAYS just outside them.
constexpr int PLUTO_SHORT_TABLE_FIRST_YEAR = 1800, PLUTO_SHORT_TABLE_LAST_YEAR = 2050;
// Saemundsson's refraction, R = A / tan(h + B / (h + C)) arc minutes for a true altitude h in
// degrees (10 degrees Celsius, 1010 hPa), from TAPER degrees up; below it the lift falls smoothly
// to nothing at LOWEST degrees.
constexpr double REFRACTION_A_ARCMIN = 1.02, REFRACTION_B_DEG = 10.3, REFRACTION_C_DEG = 5.11;
constexpr double REFRACTION_TAPER_DEG = -1.0, REFRACTION_LOWEST_DEG = -2.0;
// The Moon's mean distance, kilometres, the constant of its distance series.
constexpr double MOON_MEAN_DISTANCE_KM = 385000.56;
// The radii that give the real sky's Sun and Moon their true angular size: the Sun's nominal
// radius (IAU 2015 Resolution B3) and the Moon's mean radius (IAU Working Group on Cartographic
// Coordinates and Rotational Elements), km.
constexpr double SUN_RADIUS_KM = 695700.0;
constexpr double MOON_RADIUS_KM = 1737.4;
// The CIO locator at J2000.0, arc seconds (the constant term of the IAU 2006 series: 94
// micro-arcseconds); the table integrates from it.
constexpr double CIO_LOCATOR_AT_J2000_ARCSEC = 94e-6;
// 15 January 2000, 0:00, Julian date: the middle of January, where the Delta T polynomials'
// decimal year (year + (month - 0.5) / 12) is 2000.0; their years are mean Gregorian years.
constexpr double MID_JANUARY_2000_JD = 2451558.5;
constexpr double GREGORIAN_YEAR_DAYS = 365.2425;
// The years the CIO locator table covers, and its step in years.
constexpr double CIO_TABLE_FIRST_YEAR = -10100.0, CIO_TABLE_LAST_YEAR = 100100.0;
constexpr double CIO_TABLE_STEP_YEARS = 20.0;
// The table's anchors lie this many steps apart outward from J2000 (2000 years): a process
// integrates at most one such stretch for a moment it shows.
constexpr int CIO_ANCHOR_STEPS = 100;
// The masses the Earth-Moon barycentre's path is bent by, from the IAU 2009 system of
// astronomical constants (Luzum et al. 2011, Celestial Mechanics 110, 293): the Gaussian
// gravitational constant k (the Sun's GM is k^2 au^3 / day^2), the Moon's mass over the Earth's,
// and the Sun's mass over those of the Earth and the Moon together, of Venus and of Jupiter.
constexpr double GAUSSIAN_GRAVITATIONAL_CONSTANT = 0.01720209895;
constexpr double MOON_EARTH_MASS_RATIO = 0.0123000371;
constexpr double SUN_EARTH_MOON_MASS_RATIO = 328900.5614;
constexpr double SUN_VENUS_MASS_RATIO = 408523.719;
constexpr double SUN_JUPITER_MASS_RATIO = 1047.348644;
// The north galactic pole, J2000 right ascension and declination in degrees (the Hipparcos
// catalogue's definition of the galactic frame, ESA 1997, vol. 1, section 1.5.3); the south pole
// is its opposite. No Milky Way contour comes near either.
constexpr double NORTH_GALACTIC_POLE_RA_DEG = 192.85948, NORTH_GALACTIC_POLE_DEC_DEG = 27.12825;

} // namespace astro
