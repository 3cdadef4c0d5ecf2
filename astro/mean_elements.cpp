// Mean orbital elements: the planets, the Earth-Moon barycentre and Pluto from Keplerian
// elements, the Moon from its mean arguments. Used outside the years of the standard series and
// for Pluto.
#include <erfa.h>

#include <cmath>

#include "astro/constants.h"
#include "astro/real_sky_engine.h"

namespace real_sky {

namespace {

// "Keplerian Elements for Approximate Positions of the Major Planets", E. M. Standish (JPL
// Solar System Dynamics), Table 2a (3000 BC - AD 3000, mean ecliptic and equinox of J2000) and
// Table 2b (the extra terms of the mean anomaly for Jupiter to Pluto), copied as published.
// Each row: a (au), e, I (deg), L (deg), long. perihelion (deg), long. node (deg), then their
// rates per Julian century; b, c, s (deg) and f (deg per century) of M += b T^2 + c cos(f T) +
// s sin(f T).
struct ElementRow {
  double a, e, i, l, perihelion, node;
  double a_rate, e_rate, i_rate, l_rate, perihelion_rate, node_rate;
  double b, c, s, f;
};
constexpr ElementRow TABLE[BODY_COUNT] = {
    {0.38709843, 0.20563661, 7.00559432, 252.25166724, 77.45771895, 48.33961819,
     0.00000000, 0.00002123, -0.00590158, 149472.67486623, 0.15940013, -0.12214182, 0, 0, 0, 0},
    {0.72332102, 0.00676399, 3.39777545, 181.97970850, 131.76755713, 76.67261496,
     -0.00000026, -0.00005107, 0.00043494, 58517.81560260, 0.05679648, -0.27274174, 0, 0, 0, 0},
    {1.00000018, 0.01673163, -0.00054346, 100.46691572, 102.93005885, -5.11260389,
     -0.00000003, -0.00003661, -0.01337178, 35999.37306329, 0.31795260, -0.24123856, 0, 0, 0, 0},
    {1.52371243, 0.09336511, 1.85181869, -4.56813164, -23.91744784, 49.71320984,
     0.00000097, 0.00009149, -0.00724757, 19140.29934243, 0.45223625, -0.26852431, 0, 0, 0, 0},
    {5.20248019, 0.04853590, 1.29861416, 34.33479152, 14.27495244, 100.29282654,
     -0.00002864, 0.00018026, -0.00322699, 3034.90371757, 0.18199196, 0.13024619,
     -0.00012452, 0.06064060, -0.35635438, 38.35125000},
    {9.54149883, 0.05550825, 2.49424102, 50.07571329, 92.86136063, 113.63998702,
     -0.00003065, -0.00032044, 0.00451969, 1222.11494724, 0.54179478, -0.25015002,
     0.00025899, -0.13434469, 0.87320147, 38.35125000},
    {19.18797948, 0.04685740, 0.77298127, 314.20276625, 172.43404441, 73.96250215,
     -0.00020455, -0.00001550, -0.00180155, 428.49512595, 0.09266985, 0.05739699,
     0.00058331, -0.97731848, 0.17689245, 7.67025000},
    {30.06952752, 0.00895439, 1.77005520, 304.22289287, 46.68158724, 131.78635853,
     0.00006447, 0.00000818, 0.00022400, 218.46515314, 0.01009938, -0.00606302,
     -0.00041348, 0.68346318, -0.10162547, 7.67025000},
    {39.48686035, 0.24885238, 17.14104260, 238.96535011, 224.09702598, 110.30167986,
     0.00449751, 0.00006016, 0.00000501, 145.18042903, -0.00968827, -0.00809981,
     -0.01262724, 0, 0, 0},
};

// Pluto from Table 1 of the same document (1800-2050, mean ecliptic and equinox of J2000; no
// extra terms), copied as published.
constexpr ElementRow PLUTO_1800_2050 = {
    39.48211675, 0.24882730, 17.14001206, 238.92903833, 224.06891629, 110.30393684,
    -0.00031596, 0.00005170, 0.00004818, 145.20780515, -0.04062942, -0.01183482, 0, 0, 0, 0};

// Eccentric anomaly E (radians) of mean anomaly m (radians) and eccentricity e, by Newton's
// method from a start that converges for every e below 1.
double eccentric_anomaly(double m, double e) {
  m = std::remainder(m, 2 * astro::PI);
  double big_e = m + e * std::sin(m);
  for (int k = 0; k < 30; ++k) {
    const double step = (big_e - e * std::sin(big_e) - m) / (1 - e * std::cos(big_e));
    big_e -= step;
    if (std::fabs(step) < 1e-14) break;
  }
  return big_e;
}

// A J2000 ecliptic vector onto the J2000 equator (the catalogue's axes).
Xyz ecliptic_to_equator(const Xyz& v) {
  const double eps = deg_to_rad(astro::J2000_OBLIQUITY_ARCSEC / 3600.0);
  const double c = std::cos(eps), s = std::sin(eps);
  return {v[0], c * v[1] - s * v[2], s * v[1] + c * v[2]};
}

// The heliocentric position of one row at T Julian centuries from J2000, J2000 ecliptic, au.
Xyz ecliptic_position(const ElementRow& row, double t) {
  using namespace astro;
  // The orbit's shape stays at its value at the nearer end of the table's span beyond it.
  double ts = t;
  if (ts < MEAN_ELEMENTS_FIRST_CENTURY) ts = MEAN_ELEMENTS_FIRST_CENTURY;
  if (ts > MEAN_ELEMENTS_LAST_CENTURY) ts = MEAN_ELEMENTS_LAST_CENTURY;
  const double a = row.a + row.a_rate * ts;
  const double e = row.e + row.e_rate * ts;
  const double inc = deg_to_rad(row.i + row.i_rate * ts);
  const double l = row.l + row.l_rate * t;
  const double perihelion = row.perihelion + row.perihelion_rate * t;
  const double node = row.node + row.node_rate * t;
  const double m_deg = l - perihelion + row.b * t * t + row.c * std::cos(deg_to_rad(row.f * t)) +
                       row.s * std::sin(deg_to_rad(row.f * t));
  const double omega = deg_to_rad(perihelion - node);
  const double big_e = eccentric_anomaly(deg_to_rad(std::remainder(m_deg, 360.0)), e);
  const double xp = a * (std::cos(big_e) - e);
  const double yp = a * std::sqrt(1 - e * e) * std::sin(big_e);
  const double co = std::cos(omega), so = std::sin(omega);
  const double cn = std::cos(deg_to_rad(node)), sn = std::sin(deg_to_rad(node));
  const double ci = std::cos(inc), si = std::sin(inc);
  return {(co * cn - so * sn * ci) * xp + (-so * cn - co * sn * ci) * yp,
          (co * sn + so * cn * ci) * xp + (-so * sn + co * cn * ci) * yp,
          (so * si) * xp + (co * si) * yp};
}

// The Moon's mean arguments (degrees) and the principal terms of its longitude, latitude and
// distance: the lunar theory ELP-2000/82 as tabulated by J. Meeus, "Astronomical Algorithms"
// (2nd ed., chapter 47, tables 47.A and 47.B), the largest terms only. Multipliers of D, M, M',
// F; longitude and latitude in 1e-6 degrees, distance in metres.
struct MoonTerm {
  signed char d, m, mp, f;
  double longitude, distance;
};
constexpr MoonTerm LONGITUDE_DISTANCE[] = {
    {0, 0, 1, 0, 6288774, -20905355}, {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},   {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},     {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},     {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},     {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},   {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},     {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},          {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},     {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},      {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},       {1, 0, -1, 0, -5163, -8379},
};
struct MoonLatitudeTerm {
  signed char d, m, mp, f;
  double latitude;
};
constexpr MoonLatitudeTerm LATITUDE[] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602}, {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},  {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},   {2, -1, 0, -1, 8216}, {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},
};
// Mean longitude L', elongation D, the Sun's anomaly M, the Moon's anomaly M', argument of
// latitude F: degrees and degrees per Julian century, with the quadratic terms (per century
// squared); the cubic and quartic terms are left out, so that far from the present the arguments
// only run on.
struct MeanArgument {
  double at_j2000, rate, quadratic;
};
constexpr MeanArgument MEAN_LONGITUDE = {218.3164477, 481267.88123421, -0.0015786};
constexpr MeanArgument ELONGATION = {297.8501921, 445267.1114034, -0.0018819};
constexpr MeanArgument SUN_ANOMALY = {357.5291092, 35999.0502909, -0.0001536};
constexpr MeanArgument MOON_ANOMALY = {134.9633964, 477198.8675055, 0.0087414};
constexpr MeanArgument LATITUDE_ARGUMENT = {93.2720950, 483202.0175233, -0.0036539};

double argument(const MeanArgument& a, double t) {
  return deg_to_rad(std::remainder(a.at_j2000 + a.rate * t + a.quadratic * t * t, 360.0));
}

} // namespace

namespace {

// The heliocentric state of one row: position, and velocity by a centred difference of one hour,
// ICRS axes.
StateVector state_of(const ElementRow& row, double tt_jd) {
  const double t = (tt_jd - astro::J2000_JD) / astro::DAYS_PER_JULIAN_CENTURY;
  constexpr double H_DAYS = 1.0 / astro::HOURS_PER_DAY;
  const double h = H_DAYS / astro::DAYS_PER_JULIAN_CENTURY;
  const Xyz p = ecliptic_to_equator(ecliptic_position(row, t));
  const Xyz a = ecliptic_to_equator(ecliptic_position(row, t - h));
  const Xyz b = ecliptic_to_equator(ecliptic_position(row, t + h));
  StateVector sv;
  sv.position_au = p;
  for (int k = 0; k < 3; ++k) sv.velocity_au_d[k] = (b[k] - a[k]) / (2 * H_DAYS);
  return sv;
}

} // namespace

// mean_elements_state: a heliocentric state from the mean orbital elements.
//   body    Mercury..Pluto, EarthMoon for the Earth-Moon barycentre
//   tt_jd   TT, Julian date; beyond 3000 BC - AD 3000 the angles are extrapolated with their
//           rates and the orbit's shape is held at the nearer end
//   result  position (au) and velocity (au/day, by a centred difference of one hour), ICRS axes
StateVector mean_elements_state(Body body, double tt_jd) {
  return state_of(TABLE[static_cast<int>(body)], tt_jd);
}

// pluto_short_table_state: Pluto from the 1800-2050 elements.
//   tt_jd   TT, Julian date (meant for 1800-2050 and the hand-over just beyond)
//   result  heliocentric position (au) and velocity (au/day), ICRS axes
StateVector pluto_short_table_state(double tt_jd) { return state_of(PLUTO_1800_2050, tt_jd); }

// mean_elements_moon: the Moon from its mean arguments and principal periodic terms.
//   tt_jd   TT, Julian date
//   result  geocentric position, au, ICRS axes; within about 0.1 degree of the full theory in
//           the centuries around the present, a plausible, smoothly moving Moon far from it
Xyz mean_elements_moon(double tt_jd) {
  const double t = (tt_jd - astro::J2000_JD) / astro::DAYS_PER_JULIAN_CENTURY;
  const double lp = argument(MEAN_LONGITUDE, t), d = argument(ELONGATION, t);
  const double m = argument(SUN_ANOMALY, t), mp = argument(MOON_ANOMALY, t);
  const double f = argument(LATITUDE_ARGUMENT, t);
  double sum_l = 0, sum_r = 0, sum_b = 0;
  for (const MoonTerm& k : LONGITUDE_DISTANCE) {
    const double arg = k.d * d + k.m * m + k.mp * mp + k.f * f;
    sum_l += k.longitude * std::sin(arg);
    sum_r += k.distance * std::cos(arg);
  }
  for (const MoonLatitudeTerm& k : LATITUDE) {
    sum_b += k.latitude * std::sin(k.d * d + k.m * m + k.mp * mp + k.f * f);
  }
  // Longitude and latitude on the mean ecliptic and equinox of date: onto the mean equator of date
  // by the obliquity between the long-term precession's poles, then back to the catalogue's axes
  // by that precession.
  const double lon = lp + deg_to_rad(sum_l * 1e-6);
  const double lat = deg_to_rad(sum_b * 1e-6);
  const double r = (astro::MOON_MEAN_DISTANCE_KM + sum_r / 1000.0) / astro::AU_KM;
  const Xyz ecl = {r * std::cos(lat) * std::cos(lon), r * std::cos(lat) * std::sin(lon),
                   r * std::sin(lat)};
  const double epoch = 2000.0 + t * 100.0;
  double ecliptic_pole[3], equator_pole[3], to_date[3][3];
  eraLtpecl(epoch, ecliptic_pole);
  eraLtpequ(epoch, equator_pole);
  eraLtpb(epoch, to_date);
  const double eps = std::acos(ecliptic_pole[0] * equator_pole[0] + ecliptic_pole[1] * equator_pole[1] +
                               ecliptic_pole[2] * equator_pole[2]);
  const double c = std::cos(eps), s = std::sin(eps);
  const Xyz of_date = {ecl[0], c * ecl[1] - s * ecl[2], s * ecl[1] + c * ecl[2]};
  Xyz icrs;
  for (int k = 0; k < 3; ++k)
    icrs[k] = to_date[0][k] * of_date[0] + to_date[1][k] * of_date[1] + to_date[2][k] * of_date[2];
  return icrs;
}

} // namespace real_sky
