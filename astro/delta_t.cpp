// Delta T, the difference between terrestrial time and the Earth's rotation (UT1).
#include <cmath>

#include "astro/constants.h"
#include "astro/real_sky_engine.h"

namespace real_sky {

namespace {

// Polynomial in t with coefficients c[0] + c[1] t + c[2] t^2 + ...
template <int N> double polynomial(const double (&c)[N], double t) {
  double sum = 0;
  for (int i = N - 1; i >= 0; --i) sum = sum * t + c[i];
  return sum;
}

// The long-term parabola of Morrison and Stephenson as Espenak and Meeus use it, seconds.
double long_term_parabola(double year) {
  const double u = (year - 1820.0) / 100.0;
  return -20.0 + 32.0 * u * u;
}

// The pieces of the polynomials (NASA's eclipse pages, "Polynomial expressions for Delta T",
// F. Espenak and J. Meeus, 2006), each valid from its first year up to the next piece's first
// year; the argument is (year - origin) / scale.
struct Piece {
  double first_year;
  double origin;
  double scale;
  double c[8];
};
constexpr Piece PIECES[] = {
    {-500, 0, 100, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521, 0}},
    {500, 1000, 100, {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073, 0}},
    {1600, 1600, 1, {120, -0.9808, -0.01532, 1.0 / 7129, 0, 0, 0, 0}},
    {1700, 1700, 1, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000, 0, 0, 0}},
    {1800, 1800, 1, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875}},
    {1860, 1860, 1, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174, 0, 0}},
    {1900, 1900, 1, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197, 0, 0, 0}},
    {1920, 1920, 1, {21.20, 0.84493, -0.076100, 0.0020936, 0, 0, 0, 0}},
    {1941, 1950, 1, {29.07, 0.407, -1.0 / 233, 1.0 / 2547, 0, 0, 0, 0}},
    {1961, 1975, 1, {45.45, 1.067, -1.0 / 260, -1.0 / 718, 0, 0, 0, 0}},
    {1986, 2000, 1, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599, 0, 0}},
    {2005, 2000, 1, {62.92, 0.32217, 0.005589, 0, 0, 0, 0, 0}},
};
constexpr double LAST_POLYNOMIAL_YEAR = 2050;
constexpr double PARABOLA_JOIN_YEAR = 2150;
// 2050..2150: the parabola less a term that makes it meet the last polynomial at 2050.
constexpr double JOIN_SLOPE_S_PER_YEAR = 0.5628;

} // namespace

// decimal_year: the year of a UT moment, counted so that the middle of January 2000 is 2000.0.
//   ut_jd   UT1, Julian date
//   result  decimal year (mean Gregorian years of 365.2425 days from 15 January 2000)
double decimal_year(double ut_jd) {
  return 2000.0 + (ut_jd - astro::MID_JANUARY_2000_JD) / astro::GREGORIAN_YEAR_DAYS;
}

// delta_t_seconds: TT - UT1.
//   year    decimal year (decimal_year); any value, the parabola beyond -500..2150
//   result  seconds; about 64 s in 2000, 5.2 days in -9999, 357 days in 99999
double delta_t_seconds(double year) {
  if (!(year >= PIECES[0].first_year) || year >= PARABOLA_JOIN_YEAR) {
    return long_term_parabola(std::isnan(year) ? 2000.0 : year);
  }
  if (year >= LAST_POLYNOMIAL_YEAR) {
    return long_term_parabola(year) - JOIN_SLOPE_S_PER_YEAR * (PARABOLA_JOIN_YEAR - year);
  }
  int k = 0;
  while (k + 1 < int(sizeof PIECES / sizeof PIECES[0]) && year >= PIECES[k + 1].first_year) ++k;
  const Piece& p = PIECES[k];
  return polynomial(p.c, (year - p.origin) / p.scale);
}

// ut_julian_date: the UT of the program's date and local mean solar time at a longitude.
//   day_count      day count of the program's calendar (day 0 = 1 January 1, Julian)
//   hour, minute   local mean solar time
//   longitude_deg  degrees, east positive
//   result         UT1, Julian date
double ut_julian_date(std::int32_t day_count, double hour, double minute, double longitude_deg) {
  const double local_hours = hour + minute / 60.0;
  const double ut_hours = local_hours - longitude_deg / astro::DEGREES_PER_HOUR;
  return astro::JULIAN_DATE_OF_DAY_ZERO + day_count + ut_hours / astro::HOURS_PER_DAY;
}

// time_scales: both clocks of a moment.
//   ut_jd   UT1, Julian date
//   result  UT1, TT (= UT1 + Delta T) and Delta T in seconds
TimeScales time_scales(double ut_jd) {
  TimeScales t;
  t.ut_jd = ut_jd;
  t.delta_t_s = delta_t_seconds(decimal_year(ut_jd));
  t.tt_jd = ut_jd + t.delta_t_s / astro::SECONDS_PER_DAY;
  return t;
}

} // namespace real_sky
