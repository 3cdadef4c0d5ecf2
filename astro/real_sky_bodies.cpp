// The Sun, the Moon and the planets of the real sky: which model serves which years, how they hand
// over, and the apparent places of one moment for one observer.
#include <erfa.h>

#include <cmath>

#include "astro/constants.h"
#include "astro/real_sky_engine.h"

namespace real_sky {

namespace {

using astro::DAYS_PER_JULIAN_YEAR;
using astro::J2000_JD;

// Julian date (TT) of 1 January of a year, near enough for the ends of a span.
double year_start_jd(int year) { return J2000_JD + (year - 2000) * DAYS_PER_JULIAN_YEAR; }

double dot(const Xyz& a, const Xyz& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double norm(const Xyz& a) { return std::sqrt(dot(a, a)); }
Xyz scaled(const Xyz& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
Xyz minus(const Xyz& a, const Xyz& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Xyz mixed(const Xyz& a, const Xyz& b, double w) {
  return {a[0] * w + b[0] * (1 - w), a[1] * w + b[1] * (1 - w), a[2] * w + b[2] * (1 - w)};
}
StateVector mixed(const StateVector& a, const StateVector& b, double w) {
  return {mixed(a.position_au, b.position_au, w), mixed(a.velocity_au_d, b.velocity_au_d, w)};
}

StateVector from_pv(const double pv[2][3]) {
  return {{pv[0][0], pv[0][1], pv[0][2]}, {pv[1][0], pv[1][1], pv[1][2]}};
}

// The planetary series' number of a body (1 Mercury .. 8 Neptune; 3 the Earth-Moon barycentre).
int series_number(Body body) { return static_cast<int>(body) + 1; }

// Within the planetary series' years: the series, blended into the mean elements at its ends.
StateVector planetary_series_or_elements(Body body, double tt_jd) {
  using namespace astro;
  const double w = span_weight(tt_jd, year_start_jd(PLANET_SERIES_FIRST_YEAR),
                               year_start_jd(PLANET_SERIES_LAST_YEAR), MODEL_BLEND_DAYS);
  const StateVector elements = w < 1 ? mean_elements_state(body, tt_jd) : StateVector{};
  if (w <= 0) return elements;
  double pv[2][3];
  eraPlan94(J2000_JD, tt_jd - J2000_JD, series_number(body), pv);
  return w < 1 ? mixed(from_pv(pv), elements, w) : from_pv(pv);
}

} // namespace

// span_weight: how much a routine counts at a moment.
//   jd                  the moment, Julian date
//   first_jd, last_jd   the routine's span
//   ramp_days           the width of the hand-over just inside each end
//   result              0 outside the span, 1 farther than ramp_days inside it, a smooth step
//                       (3u^2 - 2u^3) between
double span_weight(double jd, double first_jd, double last_jd, double ramp_days) {
  if (!(jd > first_jd && jd < last_jd)) return 0;
  const double inside = std::fmin(jd - first_jd, last_jd - jd);
  if (inside >= ramp_days) return 1;
  const double u = inside / ramp_days;
  return u * u * (3 - 2 * u);
}

// earth_heliocentric: the Earth's heliocentric state.
//   tt_jd   TT, Julian date
//   result  position (au) and velocity (au/day), ICRS axes: the Earth series within 1900-2100,
//           outside it the Earth-Moon barycentre (at most 5000 km, 7 arc seconds of the Sun's
//           place, from the Earth) of the planetary series or the mean elements
StateVector earth_heliocentric(double tt_jd) {
  using namespace astro;
  const double w = earth_series_weight(tt_jd);
  const StateVector outer =
      w < 1 ? planetary_series_or_elements(Body::EarthMoon, tt_jd) : StateVector{};
  if (w <= 0) return outer;
  double pvh[2][3], pvb[2][3];
  eraEpv00(J2000_JD, tt_jd - J2000_JD, pvh, pvb);
  return w < 1 ? mixed(from_pv(pvh), outer, w) : from_pv(pvh);
}

// planet_heliocentric: a planet's heliocentric state.
//   body    Mercury..Neptune (the planetary series within 1000-3000) or Pluto (the 1800-2050
//           elements in those years, the 3000 BC - AD 3000 ones outside, blended just beyond)
//   tt_jd   TT, Julian date
//   result  position (au) and velocity (au/day), ICRS axes
StateVector planet_heliocentric(Body body, double tt_jd) {
  if (body == Body::Pluto) {
    // The short table in full over its years, handing over to the long one just beyond them.
    using namespace astro;
    const double w = span_weight(tt_jd, year_start_jd(PLUTO_SHORT_TABLE_FIRST_YEAR) - MODEL_BLEND_DAYS,
                                 year_start_jd(PLUTO_SHORT_TABLE_LAST_YEAR + 1) + MODEL_BLEND_DAYS,
                                 MODEL_BLEND_DAYS);
    const StateVector long_table = w < 1 ? mean_elements_state(body, tt_jd) : StateVector{};
    if (w <= 0) return long_table;
    const StateVector short_table = pluto_short_table_state(tt_jd);
    return w < 1 ? mixed(short_table, long_table, w) : short_table;
  }
  return planetary_series_or_elements(body, tt_jd);
}

// moon_geocentric_state: the Moon's geocentric state.
//   tt_jd   TT, Julian date
//   result  position (au) and velocity (au/day), ICRS axes: the lunar series within 1900-2100,
//           the mean arguments elsewhere (velocity by a centred difference of one hour)
StateVector moon_geocentric_state(double tt_jd) {
  using namespace astro;
  const double w = earth_series_weight(tt_jd);
  StateVector outer{};
  if (w < 1) {
    constexpr double HOUR = 1.0 / HOURS_PER_DAY;
    outer.position_au = mean_elements_moon(tt_jd);
    const Xyz before = mean_elements_moon(tt_jd - HOUR), after = mean_elements_moon(tt_jd + HOUR);
    for (int k = 0; k < 3; ++k) outer.velocity_au_d[k] = (after[k] - before[k]) / (2 * HOUR);
  }
  if (w <= 0) return outer;
  double pv[2][3];
  eraMoon98(J2000_JD, tt_jd - J2000_JD, pv);
  return w < 1 ? mixed(from_pv(pv), outer, w) : from_pv(pv);
}

// moon_geocentric: the Moon's geocentric position, au, ICRS axes.
Xyz moon_geocentric(double tt_jd) { return moon_geocentric_state(tt_jd).position_au; }

// aberration_of: what the aberration of light needs of the Earth's motion.
//   earth   the Earth's heliocentric state (the Sun's own motion about the barycentre, 0.01
//           arc seconds of aberration, is left out)
//   result  velocity in units of c, the Sun's distance (au), sqrt(1 - v^2)
Aberration aberration_of(const StateVector& earth) {
  Aberration ab;
  double v2 = 0;
  for (int k = 0; k < 3; ++k) {
    ab.velocity_c[k] = earth.velocity_au_d[k] * astro::LIGHT_TIME_AU_DAYS;
    v2 += ab.velocity_c[k] * ab.velocity_c[k];
  }
  ab.sun_distance_au = norm(earth.position_au);
  ab.inverse_lorentz = std::sqrt(1 - v2);
  return ab;
}

// apparent_star: a catalogue place to the apparent place of date.
//   icrs          unit vector, ICRS
//   ab            the Earth's motion (aberration_of)
//   icrs_to_date  the orientation's matrix
//   result        unit vector, true equator and equinox of date
Xyz apparent_star(const Xyz& icrs, const Aberration& ab, const Matrix& icrs_to_date) {
  double p[3] = {icrs[0], icrs[1], icrs[2]}, v[3] = {ab.velocity_c[0], ab.velocity_c[1],
                                                      ab.velocity_c[2]};
  double out[3];
  eraAb(p, v, ab.sun_distance_au, ab.inverse_lorentz, out);
  return times(icrs_to_date, Xyz{out[0], out[1], out[2]});
}

// apparent_stars: apparent_star of entries first..last of icrs into the same entries of out.
void apparent_stars(const Xyz* icrs, int first, int last, const Aberration& ab,
                    const Matrix& icrs_to_date, Xyz* out) {
  double v[3] = {ab.velocity_c[0], ab.velocity_c[1], ab.velocity_c[2]};
  for (int i = first; i <= last; ++i) {
    double p[3] = {icrs[i][0], icrs[i][1], icrs[i][2]}, aberrated[3];
    eraAb(p, v, ab.sun_distance_au, ab.inverse_lorentz, aberrated);
    out[i] = times(icrs_to_date, Xyz{aberrated[0], aberrated[1], aberrated[2]});
  }
}

// observer_position: where the observer stands, seen from the Earth's centre.
//   latitude_rad, longitude_rad  geodetic, radians, east positive, on the WGS84 ellipsoid
//   gast_rad                     Greenwich apparent sidereal time (polar motion left out)
//   result                       au, true equator and equinox of date
Xyz observer_position(double latitude_rad, double longitude_rad, double gast_rad) {
  double itrs[3];
  // Fails only for an unknown ellipsoid; latitudes beyond the poles take the same formulas.
  eraGd2gc(1, longitude_rad, latitude_rad, 0.0, itrs);
  const double c = std::cos(gast_rad), s = std::sin(gast_rad);
  const double k = 1.0 / (astro::AU_KM * 1000.0);
  return {(c * itrs[0] - s * itrs[1]) * k, (s * itrs[0] + c * itrs[1]) * k, itrs[2] * k};
}

// illuminated_fraction: the lit part of a body's disc.
//   body_from_sun, earth_from_sun  heliocentric positions, the same unit
//   result                         (1 + cos i) / 2, i the angle Sun - body - Earth
double illuminated_fraction(const Xyz& body_from_sun, const Xyz& earth_from_sun) {
  const Xyz to_sun = scaled(body_from_sun, -1);
  const Xyz to_earth = minus(earth_from_sun, body_from_sun);
  const double n = norm(to_sun) * norm(to_earth);
  if (!(n > 0)) return 1;
  double c = dot(to_sun, to_earth) / n;
  c = std::fmax(-1.0, std::fmin(1.0, c));
  return (1 + c) / 2;
}

// angular_radius_rad: the half-angle a sphere fills.
//   body_radius_km, distance_au  its radius (km) and the distance of its centre (au)
//   result                       radians, asin(r / d); pi/2 for d <= r (and for no distance)
double angular_radius_rad(double body_radius_km, double distance_au) {
  const double ratio = body_radius_km / (distance_au * astro::AU_KM);
  if (!(ratio < 1)) return astro::PI / 2;
  return std::asin(ratio);
}

// refraction_deg: how far the air lifts a body near the horizon.
//   true_altitude_deg  geometric altitude, degrees
//   result             degrees: 1.02 / tan(h + 10.3 / (h + 5.11)) arc minutes (0.48 degrees at
//                      the horizon) from -1 degree up; below it the value at -1 degree falls
//                      smoothly (3u^2 - 2u^3, u from 1 at -1 degree to 0 at -2 degrees) to 0, so
//                      that a disc drawn below the horizon sinks without a jump; 0 below -2 degrees
double refraction_deg(double true_altitude_deg) {
  using namespace astro;
  const auto saemundsson_deg = [](double h) {
    return REFRACTION_A_ARCMIN / std::tan(deg_to_rad(h + REFRACTION_B_DEG / (h + REFRACTION_C_DEG))) /
           60.0;
  };
  const double h = true_altitude_deg;
  if (h >= REFRACTION_TAPER_DEG) return saemundsson_deg(h);
  if (!(h > REFRACTION_LOWEST_DEG)) return 0;
  const double u = (h - REFRACTION_LOWEST_DEG) / (REFRACTION_TAPER_DEG - REFRACTION_LOWEST_DEG);
  return saemundsson_deg(REFRACTION_TAPER_DEG) * u * u * (3 - 2 * u);
}

// slow_basis: moment_basis without the Moon and Mercury (zero), for the nodes of
// interpolated_basis, with the Earth's heliocentric state given.
MomentBasis slow_basis(const TimeScales& t, const StateVector& earth) {
  MomentBasis b{};
  b.time = t;
  const EarthOrientation o = earth_orientation(t);
  b.icrs_to_date = o.icrs_to_date;
  b.equation_of_origins_rad = o.equation_of_origins_rad;
  b.earth = earth;
  for (int k = 0; k < BODY_COUNT; ++k) {
    const Body body = static_cast<Body>(k);
    if (body != Body::EarthMoon && body != Body::Mercury)
      b.planets[k] = planet_heliocentric(body, t.tt_jd);
  }
  return b;
}

// moment_basis: the part of a moment that is the same for every observer.
//   t       the moment's time scales
//   earth   the Earth's heliocentric state then (earth_heliocentric, or interpolated_state of
//           its values at moments near it)
//   result  orientation matrix and equation of the origins (earth_orientation), the Earth's and
//           the planets' heliocentric states and the Moon's geocentric state
MomentBasis moment_basis(const TimeScales& t, const StateVector& earth) {
  MomentBasis b = slow_basis(t, earth);
  b.planets[static_cast<int>(Body::Mercury)] = planet_heliocentric(Body::Mercury, t.tt_jd);
  b.moon = moon_geocentric_state(t.tt_jd);
  return b;
}

MomentBasis moment_basis(const TimeScales& t) { return moment_basis(t, earth_heliocentric(t.tt_jd)); }

// interpolated_basis: the basis of a moment between the bases of two moments (see real_sky_engine.h).
MomentBasis interpolated_basis(const TimeScales& t, const MomentBasis& a, const MomentBasis& b,
                               double span_days, double u, const StateVector& earth,
                               const StateVector& moon) {
  MomentBasis m{};
  m.time = t;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      m.icrs_to_date[r][c] = a.icrs_to_date[r][c] + (b.icrs_to_date[r][c] - a.icrs_to_date[r][c]) * u;
  // The equation of the origins near a wrap of 2 pi is interpolated across it.
  const double eo_step = std::remainder(b.equation_of_origins_rad - a.equation_of_origins_rad,
                                        2 * astro::PI);
  m.equation_of_origins_rad = a.equation_of_origins_rad + eo_step * u;
  m.earth = earth;
  // Mercury's orbit bends too fast for a cubic over four days (over an arc second off): it is
  // computed for the moment (the nodes do not hold it).
  for (int k = 0; k < BODY_COUNT; ++k) {
    const Body body = static_cast<Body>(k);
    if (body == Body::Mercury)
      m.planets[k] = planet_heliocentric(Body::Mercury, t.tt_jd);
    else if (body != Body::EarthMoon)
      m.planets[k] = interpolated_state(a.planets[k], b.planets[k], span_days, u);
  }
  m.moon = moon;
  return m;
}

// interpolated_state: a body's state between two of its states.
//   a, b       states at the start and the end of the span
//   span_days  the span, days
//   u          0 at a, 1 at b
//   result     position and velocity of the cubic Hermite curve through both
StateVector interpolated_state(const StateVector& a, const StateVector& b, double span_days,
                               double u) {
  const double h00 = (1 + 2 * u) * (1 - u) * (1 - u), h10 = u * (1 - u) * (1 - u);
  const double h01 = u * u * (3 - 2 * u), h11 = u * u * (u - 1);
  const double d00 = 6 * u * u - 6 * u, d10 = 3 * u * u - 4 * u + 1;
  const double d01 = -6 * u * u + 6 * u, d11 = 3 * u * u - 2 * u;
  StateVector r;
  for (int k = 0; k < 3; ++k) {
    r.position_au[k] = h00 * a.position_au[k] + h10 * span_days * a.velocity_au_d[k] +
                       h01 * b.position_au[k] + h11 * span_days * b.velocity_au_d[k];
    r.velocity_au_d[k] = (d00 * a.position_au[k] + d01 * b.position_au[k]) / span_days +
                         d10 * a.velocity_au_d[k] + d11 * b.velocity_au_d[k];
  }
  return r;
}

// interpolated_orbit: a body's state between two points of its path.
//   a, b       states, accelerations and jerks at the start and the end of the span
//   span_days  the span, days
//   u          0 at a, 1 at b
//   result     position and velocity of the Hermite curve of degree 7 through both: its position
//              and first three derivatives those of each end
StateVector interpolated_orbit(const OrbitPoint& a, const OrbitPoint& b, double span_days,
                               double u) {
  const double h = span_days, v = 1 - u, u2 = u * u, u3 = u2 * u, v3 = v * v * v;
  // The eight basis polynomials in u (position, velocity x h, acceleration x h^2 and jerk x h^3
  // at the start, the same at the end) and their derivatives in u.
  const double f[4] = {v3 * v * (1 + 4 * u + 10 * u2 + 20 * u3), u * v3 * v * (1 + 4 * u + 10 * u2),
                       0.5 * u2 * v3 * v * (1 + 4 * u), u3 * v3 * v / 6};
  const double g[4] = {u3 * u * (35 - 84 * u + 70 * u2 - 20 * u3),
                       -u3 * u * v * (15 - 24 * u + 10 * u2), 0.5 * u3 * u * v * v * (5 - 4 * u),
                       -u3 * u * v3 / 6};
  const double df[4] = {-140 * u3 * v3, v3 * (1 + 3 * u + 6 * u2 - 70 * u3),
                        u * v3 * (1 + 3 * u - 14 * u2), u2 * v3 * (3 - 7 * u) / 6};
  const double dg[4] = {140 * u3 * v3, u3 * (70 * u3 - 204 * u2 + 195 * u - 60),
                        u3 * v * (14 * u2 - 25 * u + 10), u3 * v * v * (7 * u - 4) / 6};
  StateVector r;
  for (int k = 0; k < 3; ++k) {
    // The derivatives of each end scaled to the span: d^n/du^n = h^n d^n/dt^n.
    const double at_a[4] = {a.state.position_au[k], a.state.velocity_au_d[k] * h,
                            a.acceleration_au_d2[k] * h * h, a.jerk_au_d3[k] * h * h * h};
    const double at_b[4] = {b.state.position_au[k], b.state.velocity_au_d[k] * h,
                            b.acceleration_au_d2[k] * h * h, b.jerk_au_d3[k] * h * h * h};
    double p = 0, dp = 0;
    for (int n = 0; n < 4; ++n) {
      p += f[n] * at_a[n] + g[n] * at_b[n];
      dp += df[n] * at_a[n] + dg[n] * at_b[n];
    }
    r.position_au[k] = p;
    r.velocity_au_d[k] = dp / h;
  }
  return r;
}

// earth_series_weight: the share of the Earth's and the Moon's series at a moment, TT Julian date.
double earth_series_weight(double tt_jd) {
  using namespace astro;
  return span_weight(tt_jd, year_start_jd(EARTH_SERIES_FIRST_YEAR),
                     year_start_jd(EARTH_SERIES_LAST_YEAR), MODEL_BLEND_DAYS);
}

namespace {
// The Moon's share of the Earth's and the Moon's masses: how far along the line from the Earth to
// the Moon their barycentre lies.
constexpr double MOON_SHARE = astro::MOON_EARTH_MASS_RATIO / (1 + astro::MOON_EARTH_MASS_RATIO);

StateVector moved_toward_moon(const StateVector& s, const StateVector& moon, double share) {
  StateVector r;
  for (int k = 0; k < 3; ++k) {
    r.position_au[k] = s.position_au[k] + share * moon.position_au[k];
    r.velocity_au_d[k] = s.velocity_au_d[k] + share * moon.velocity_au_d[k];
  }
  return r;
}

// The pull on a body at r moving with v toward a mass gm (au^3 / day^2) at p moving with q, and
// its rate: a = gm d / |d|^3 and j = gm (w / |d|^3 - 3 (d . w) d / |d|^5), d = p - r, w = q - v.
void add_pull(const StateVector& body, const Xyz& p, const Xyz& q, double gm, Xyz& a, Xyz& j) {
  const Xyz d = minus(p, body.position_au), w = minus(q, body.velocity_au_d);
  const double r = norm(d), r3 = r * r * r, dw = dot(d, w);
  for (int k = 0; k < 3; ++k) {
    a[k] += gm * d[k] / r3;
    j[k] += gm * (w[k] / r3 - 3 * dw * d[k] / (r3 * r * r));
  }
}
} // namespace

// earth_moon_barycentre: the Earth's and the Moon's barycentre, heliocentric (see real_sky_engine.h).
StateVector earth_moon_barycentre(const StateVector& earth, const StateVector& moon) {
  return moved_toward_moon(earth, moon, MOON_SHARE);
}

// earth_from_barycentre: the Earth from the barycentre (heliocentric) and the Moon (geocentric).
StateVector earth_from_barycentre(const StateVector& barycentre, const StateVector& moon) {
  return moved_toward_moon(barycentre, moon, -MOON_SHARE);
}

// barycentre_point: a point of the Earth-Moon barycentre's heliocentric path.
//   barycentre, venus, jupiter  heliocentric states, au and au/day, ICRS axes
//   result  the barycentre's state, with its acceleration (au/day^2) and jerk (au/day^3): the
//           Sun's pull k^2 (1 + m) toward it for the pair's mass m (in the Sun's), and the pulls
//           of Venus and Jupiter less theirs on the Sun
OrbitPoint barycentre_point(const StateVector& barycentre, const StateVector& venus,
                            const StateVector& jupiter) {
  using namespace astro;
  const double gm = GAUSSIAN_GRAVITATIONAL_CONSTANT * GAUSSIAN_GRAVITATIONAL_CONSTANT;
  OrbitPoint o{barycentre, {0, 0, 0}, {0, 0, 0}};
  const Xyz origin = {0, 0, 0};
  add_pull(barycentre, origin, origin, gm * (1 + 1 / SUN_EARTH_MOON_MASS_RATIO),
           o.acceleration_au_d2, o.jerk_au_d3);
  const StateVector sun{origin, origin};
  const struct {
    const StateVector& planet;
    double mass_ratio;
  } pulls[] = {{venus, SUN_VENUS_MASS_RATIO}, {jupiter, SUN_JUPITER_MASS_RATIO}};
  for (const auto& pull : pulls) {
    const double gm_planet = gm / pull.mass_ratio;
    add_pull(barycentre, pull.planet.position_au, pull.planet.velocity_au_d, gm_planet,
             o.acceleration_au_d2, o.jerk_au_d3);
    // Less the same planet's pull on the Sun, toward which the heliocentric axes move.
    Xyz a_sun{0, 0, 0}, j_sun{0, 0, 0};
    add_pull(sun, pull.planet.position_au, pull.planet.velocity_au_d, gm_planet, a_sun, j_sun);
    for (int k = 0; k < 3; ++k) {
      o.acceleration_au_d2[k] -= a_sun[k];
      o.jerk_au_d3[k] -= j_sun[k];
    }
  }
  return o;
}

// sky_moment_of: the apparent places of a basis's moment for one observer.
//   basis                        moment_basis of the moment
//   latitude_rad, longitude_rad  the observer, radians (geodetic; east positive)
//   result                       time scales, orientation, local sidereal time, zenith; the Sun,
//                                the Moon and the planets seen from the observer's place (the
//                                Sun and the planets with light time and aberration); all in
//                                the frame of date
SkyMoment sky_moment_of(const MomentBasis& basis, double latitude_rad, double longitude_rad) {
  SkyMoment s{};
  s.time = basis.time;
  s.earth.icrs_to_date = basis.icrs_to_date;
  s.earth.equation_of_origins_rad = basis.equation_of_origins_rad;
  const double whole = std::floor(s.time.ut_jd);
  s.earth.earth_rotation_rad = eraEra00(whole, s.time.ut_jd - whole);
  double gast = std::fmod(s.earth.earth_rotation_rad - s.earth.equation_of_origins_rad, 2 * astro::PI);
  if (gast < 0) gast += 2 * astro::PI;
  s.earth.gast_rad = gast;
  double last = std::fmod(gast + longitude_rad, 2 * astro::PI);
  if (last < 0) last += 2 * astro::PI;
  s.local_sidereal_rad = last;
  s.zenith = {std::cos(latitude_rad) * std::cos(last), std::cos(latitude_rad) * std::sin(last),
              std::sin(latitude_rad)};

  const StateVector& earth = basis.earth;
  s.aberration = aberration_of(earth);
  const Matrix& npb = s.earth.icrs_to_date;
  const auto apparent = [&](const Xyz& geocentric) {
    const double r = norm(geocentric);
    const Xyz u = scaled(geocentric, 1 / r);
    return apparent_star(u, s.aberration, npb);
  };

  // The observer's place, of date and in the catalogue's axes (the matrix is a rotation, so its
  // transpose turns back): every body is seen from it.
  const Xyz here_date = observer_position(latitude_rad, longitude_rad, gast);
  const Xyz here = times_transposed(npb, here_date);
  const Xyz observer = {earth.position_au[0] + here[0], earth.position_au[1] + here[1],
                        earth.position_au[2] + here[2]}; // heliocentric

  // The Sun: the observer's place seen back; light time moves the Sun itself by nothing here.
  s.sun.distance_au = norm(observer);
  s.sun.direction = apparent(scaled(observer, -1));
  s.sun.illuminated_fraction = 1;

  for (int b = 0; b < BODY_COUNT; ++b) {
    if (static_cast<Body>(b) == Body::EarthMoon) continue;
    const StateVector& p = basis.planets[b];
    // Light time, twice: the planet where it was when its light left, seen from the observer.
    Xyz geo = minus(p.position_au, observer);
    for (int k = 0; k < 2; ++k) {
      const double tau = norm(geo) * astro::LIGHT_TIME_AU_DAYS;
      const Xyz then = minus(p.position_au, scaled(p.velocity_au_d, tau));
      geo = minus(then, observer);
    }
    BodyPlace& place = s.planets[b];
    place.distance_au = norm(geo);
    place.direction = apparent(geo);
    place.illuminated_fraction = illuminated_fraction(minus(geo, scaled(observer, -1)), observer);
  }

  // The Moon: geocentric to the frame of date, then seen from the observer's place.
  const Xyz& moon_icrs = basis.moon.position_au;
  const Xyz moon_date = times(npb, moon_icrs);
  const Xyz topo = minus(moon_date, here_date);
  s.moon.distance_au = norm(topo);
  s.moon.direction = scaled(topo, 1 / s.moon.distance_au);
  const Xyz moon_helio = {earth.position_au[0] + moon_icrs[0], earth.position_au[1] + moon_icrs[1],
                          earth.position_au[2] + moon_icrs[2]};
  s.moon.illuminated_fraction = illuminated_fraction(moon_helio, earth.position_au);
  return s;
}

// sky_moment: the apparent places of one moment for one observer, computed in full.
//   ut_jd                        UT1, Julian date
//   latitude_rad, longitude_rad  the observer, radians (geodetic; east positive)
SkyMoment sky_moment(double ut_jd, double latitude_rad, double longitude_rad) {
  return sky_moment_of(moment_basis(time_scales(ut_jd)), latitude_rad, longitude_rad);
}

// alt_az: altitude and azimuth of a direction.
//   direction           unit vector, true equator and equinox of date
//   latitude_rad        the observer's latitude, radians
//   local_sidereal_rad  local apparent sidereal time, radians
//   result              geometric altitude (degrees) and azimuth (degrees from North through
//                       East, 0..360)
AltAz alt_az(const Xyz& direction, double latitude_rad, double local_sidereal_rad) {
  const double cl = std::cos(local_sidereal_rad), sl = std::sin(local_sidereal_rad);
  const double cp = std::cos(latitude_rad), sp = std::sin(latitude_rad);
  const Xyz zenith = {cp * cl, cp * sl, sp};
  const Xyz north = {-sp * cl, -sp * sl, cp};
  const Xyz east = {-sl, cl, 0};
  const double up = std::fmax(-1.0, std::fmin(1.0, dot(direction, zenith)));
  double az = rad_to_deg(std::atan2(dot(direction, east), dot(direction, north)));
  if (az < 0) az += 360.0;
  return {rad_to_deg(std::asin(up)), az};
}

// ra_dec_of: right ascension (hours, 0..24) and declination (degrees) of a vector.
RaDec ra_dec_of(const Xyz& v) {
  double ra = std::atan2(v[1], v[0]) * astro::HOURS_PER_HALF_TURN / astro::PI;
  if (ra < 0) ra += astro::HOURS_PER_TURN;
  if (ra >= astro::HOURS_PER_TURN) ra -= astro::HOURS_PER_TURN;
  const double dec = rad_to_deg(std::atan2(v[2], std::hypot(v[0], v[1])));
  return {ra, dec};
}

// unit_from_ra_dec: the unit vector of a right ascension (hours) and declination (degrees).
Xyz unit_from_ra_dec(double ra_h, double dec_deg) {
  const double a = ra_h * astro::PI / astro::HOURS_PER_HALF_TURN, d = deg_to_rad(dec_deg);
  return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

} // namespace real_sky
