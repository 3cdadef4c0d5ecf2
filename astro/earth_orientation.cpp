// The Earth's orientation for the real sky: long-term precession, nutation, the Earth rotation
// angle and the sidereal time that follows from them.
#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro/cio_anchors.h"

#include "astro/constants.h"
#include "astro/real_sky_engine.h"

namespace real_sky {

namespace {

double julian_epoch(double tt_jd) {
  return 2000.0 + (tt_jd - astro::J2000_JD) / astro::DAYS_PER_JULIAN_YEAR;
}

// The pole of the long-term precession's mean equator of a Julian epoch, and its rate.
struct PoleRate {
  double x, y, z;    // unit vector, ICRS
  double dx, dy;     // per year
};
PoleRate pole_and_rate(double epoch) {
  constexpr double H = 0.5; // years each side for the rate
  double p[3], a[3], b[3];
  eraLtpequ(epoch, p);
  eraLtpequ(epoch - H, a);
  eraLtpequ(epoch + H, b);
  return {p[0], p[1], p[2], (b[0] - a[0]) / (2 * H), (b[1] - a[1]) / (2 * H)};
}

// ds/dt of the CIO locator for the moving pole (X, Y, Z): -(X dY - Y dX) / (1 + Z).
double locator_rate(const PoleRate& p) { return -(p.x * p.dy - p.y * p.dx) / (1 + p.z); }

// The CIO locator at the steps of the table's years, with its rate, integrated from J2000 (where
// s is 94 micro-arcseconds) by Simpson's rule on each step. Filled lazily by stretches of
// CIO_ANCHOR_STEPS steps, each integrated outward from its anchor (the step nearest J2000 of the
// stretch, whose value from the whole integration is kept in cio_anchors.h) as far as a moment
// asks for, so that a process pays for at most one stretch per year it shows; each step's value
// comes from the same sums in the same order as in a table integrated whole from J2000.
// The table's steps from its years: the index of J2000's step and of the last one.
constexpr int TABLE_ZERO = int((2000.0 - astro::CIO_TABLE_FIRST_YEAR) / astro::CIO_TABLE_STEP_YEARS + 0.5);
constexpr int TABLE_LAST = int((astro::CIO_TABLE_LAST_YEAR - astro::CIO_TABLE_FIRST_YEAR) /
                               astro::CIO_TABLE_STEP_YEARS + 0.5);
struct LocatorTable {
  std::vector<double> s, rate;
  std::vector<bool> filled;
  int zero_index = 0;
};

double step_epoch(const LocatorTable& t, int i) {
  return 2000.0 + (i - t.zero_index) * astro::CIO_TABLE_STEP_YEARS;
}

LocatorTable empty_table() {
  LocatorTable t;
  const int n = TABLE_LAST + 1;
  t.zero_index = TABLE_ZERO;
  t.s.assign(n, 0.0);
  t.rate.assign(n, 0.0);
  t.filled.assign(n, false);
  return t;
}

// One Simpson step outward: step i from the filled step next to it toward the anchor (i - 1
// when `up`, else i + 1).
void integrate_step(LocatorTable& t, int i, bool up) {
  const double h = astro::CIO_TABLE_STEP_YEARS;
  t.rate[i] = locator_rate(pole_and_rate(step_epoch(t, i)));
  if (up) {
    const double mid = locator_rate(pole_and_rate(step_epoch(t, i) - h / 2));
    t.s[i] = t.s[i - 1] + h / 6 * (t.rate[i - 1] + 4 * mid + t.rate[i]);
  } else {
    const double mid = locator_rate(pole_and_rate(step_epoch(t, i) + h / 2));
    t.s[i] = t.s[i + 1] - h / 6 * (t.rate[i] + 4 * mid + t.rate[i + 1]);
  }
  t.filled[i] = true;
}

// The step a set to a value of s, with its rate.
void set_anchor(LocatorTable& t, int a, double s_anchor) {
  t.s[a] = s_anchor;
  t.rate[a] = locator_rate(pole_and_rate(step_epoch(t, a)));
  t.filled[a] = true;
}

// The anchors made for this table's years and steps (else tools/make_cio_anchors.cpp again).
static_assert(CIO_FIRST_ANCHOR == -(TABLE_ZERO / astro::CIO_ANCHOR_STEPS) &&
                  CIO_LAST_ANCHOR == (TABLE_LAST - TABLE_ZERO) / astro::CIO_ANCHOR_STEPS,
              "astro/cio_anchors.h was made for other table steps");

LocatorTable& locator_table() {
  static LocatorTable table = empty_table();
  return table;
}

// Step i filled: its stretch's anchor (the step at a whole number of stretches from J2000 on i's
// side of it) set, then the steps from the last filled one outward to i integrated.
void fill_step(LocatorTable& t, int i) {
  if (t.filled[i]) return;
  constexpr int K = astro::CIO_ANCHOR_STEPS;
  const int a = t.zero_index + (i - t.zero_index) / K * K; // toward J2000: division truncates toward 0
  if (!t.filled[a]) set_anchor(t, a, CIO_ANCHORS_RAD[(a - t.zero_index) / K - CIO_FIRST_ANCHOR]);
  if (i == a) return;
  const bool up = i > a;
  const int inward = up ? -1 : 1;
  int j = i;
  while (!t.filled[j + inward]) j += inward;
  for (; j != i - inward; j -= inward) integrate_step(t, j, up);
}

// The table filled at least over the steps first..last.
const LocatorTable& locator_table_over(int first, int last) {
  LocatorTable& t = locator_table();
  for (int i = first; i <= last; ++i) fill_step(t, i);
  return t;
}

} // namespace

// cio_locator_steps_from_j2000: the CIO locator table integrated whole, outward from J2000 both
// ways (what the anchors are taken from).
//   result  s at each step of the table's years (CIO_TABLE_FIRST_YEAR + k CIO_TABLE_STEP_YEARS),
//           radians
std::vector<double> cio_locator_steps_from_j2000() {
  LocatorTable t = empty_table();
  set_anchor(t, t.zero_index, astro::CIO_LOCATOR_AT_J2000_ARCSEC * ERFA_DAS2R);
  for (int i = t.zero_index + 1; i < int(t.s.size()); ++i) integrate_step(t, i, true);
  for (int i = t.zero_index - 1; i >= 0; --i) integrate_step(t, i, false);
  return t.s;
}

// cio_locator_rad: the position of the celestial intermediate origin on the moving equator.
//   tt_jd   TT, Julian date; years outside -10100..100100 are taken at the nearer end
//   result  s, radians, from the pole path of the long-term precession (nutation's share, a few
//           arc seconds at most, is left out), cubic between table steps
double cio_locator_rad(double tt_jd) {
  using namespace astro;
  double epoch = julian_epoch(tt_jd);
  if (!(epoch > CIO_TABLE_FIRST_YEAR)) epoch = CIO_TABLE_FIRST_YEAR;
  if (epoch > CIO_TABLE_LAST_YEAR) epoch = CIO_TABLE_LAST_YEAR;
  const double h = CIO_TABLE_STEP_YEARS;
  const double position = (epoch - CIO_TABLE_FIRST_YEAR) / h;
  const int steps = int(locator_table().s.size());
  int i = int(std::floor(position));
  if (i >= steps - 1) i = steps - 2;
  const LocatorTable& t = locator_table_over(i, i + 1);
  const double u = position - i;
  // Cubic Hermite between the two steps, from their values and rates.
  const double h00 = (1 + 2 * u) * (1 - u) * (1 - u), h10 = u * (1 - u) * (1 - u);
  const double h01 = u * u * (3 - 2 * u), h11 = u * u * (u - 1);
  return h00 * t.s[i] + h10 * h * t.rate[i] + h01 * t.s[i + 1] + h11 * h * t.rate[i + 1];
}

// icrs_to_date_matrix: the catalogue's axes to the true equator and equinox of a date.
//   tt_jd   TT, Julian date
//   result  nutation (IAU 2000B, by the obliquity between the long-term precession's poles) x
//           long-term precession with frame bias
Matrix icrs_to_date_matrix(double tt_jd) {
  const double epoch = julian_epoch(tt_jd);
  double pb[3][3];
  eraLtpb(epoch, pb);
  double dpsi, deps;
  eraNut00b(astro::J2000_JD, tt_jd - astro::J2000_JD, &dpsi, &deps);
  double ecl[3], equ[3];
  eraLtpecl(epoch, ecl);
  eraLtpequ(epoch, equ);
  const double eps_mean = std::acos(ecl[0] * equ[0] + ecl[1] * equ[1] + ecl[2] * equ[2]);
  double n[3][3], npb[3][3];
  eraNumat(eps_mean, dpsi, deps, n);
  eraRxr(n, pb, npb);
  Matrix m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m[r][c] = npb[r][c];
  return m;
}

// earth_orientation: the Earth's orientation at one moment.
//   t       TT (for precession and nutation) and UT1 (for the rotation)
//   result  icrs_to_date_matrix of the TT; earth_rotation_rad from UT1; equation_of_origins_rad
//           of that matrix and the CIO locator; gast_rad = ERA - EO, radians 0..2 pi
EarthOrientation earth_orientation(const TimeScales& t) {
  EarthOrientation o;
  o.icrs_to_date = icrs_to_date_matrix(t.tt_jd);
  double npb[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) npb[r][c] = o.icrs_to_date[r][c];
  const double whole = std::floor(t.ut_jd);
  o.earth_rotation_rad = eraEra00(whole, t.ut_jd - whole);
  o.equation_of_origins_rad = eraEors(npb, cio_locator_rad(t.tt_jd));
  o.gast_rad = eraAnp(o.earth_rotation_rad - o.equation_of_origins_rad);
  return o;
}

} // namespace real_sky
