// The real sky of one drawing: the frame of date, the stars' apparent places lifted by
// refraction, the Sun, the Moon and the planets, and the Moon's disc.
#include "sky/real_sky.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "astro/constants.h"
#include "astro/planets.h"
#include "platform/graphics.h"
#include "shared/records.h"
#include "sky/catalogue_j2000.h"

RealSkyState real_sky_state;

void reset_real_sky_options() {
  real_sky_options = RealSkyOptions{};
  real_sky_state.valid = false;
}

namespace {

using real_sky::Xyz;

// The J2000 unit vectors of the catalogue's records and the added stars, each computed once per
// process when a drawing first needs it: stars 1..star_count hold their places on return.
const Xyz* star_places_j2000(int star_count) {
  static Xyz places[ALL_STAR_COUNT + 1];
  static int filled = 0;
  for (int i = filled + 1; i <= std::min(star_count, ALL_STAR_COUNT); ++i) {
    places[i] = i <= STAR_COUNT
                    ? real_sky::unit_from_ra_dec(StarPlacesJ2000[i].right_ascension_deg /
                                                    astro::DEGREES_PER_HOUR,
                                                StarPlacesJ2000[i].declination_deg)
                    : real_sky::unit_from_ra_dec(added_star_ra_deg(i) / astro::DEGREES_PER_HOUR,
                                                added_star_dec_deg(i));
    filled = i;
  }
  return places;
}

// What changes slowly from one drawing to the next, kept per process: the basis of the moment
// (the matrix to the frame of date, the equation of the origins, the Earth's and the planets'
// heliocentric states) and the stars' apparent places, at nodes four days apart in TT, between
// which the basis is interpolated (interpolated_basis) and the stars linearly (under 0.15 arc
// seconds, nutation's curvature); the Moon, Mercury and the observer's part are computed for each
// moment, so the nodes leave the Moon and Mercury out (slow_basis). The Earth's series, the costly
// part, is taken only at points of the Earth-Moon barycentre's path 32 days apart, where the
// series serves alone: the barycentre between them by interpolated_orbit (the Sun's place within
// 0.005 arc seconds), the Earth from it and the Moon of the moment. Elsewhere the nodes hold the
// Earth and interpolated_state gives it between them. The last moment itself is kept whole.
constexpr double NODE_DAYS = 4.0;
constexpr double BARYCENTRE_NODE_DAYS = 32.0;

struct BarycentreNode {
  double index = NAN; // node number: TT = J2000 + index x BARYCENTRE_NODE_DAYS
  real_sky::OrbitPoint point;
};

double barycentre_node_tt(double index) {
  return astro::J2000_JD + index * BARYCENTRE_NODE_DAYS;
}

void fill_barycentre_node(BarycentreNode& n, double index) {
  const double tt = barycentre_node_tt(index);
  const real_sky::StateVector bary = real_sky::earth_moon_barycentre(
      real_sky::earth_heliocentric(tt), real_sky::moon_geocentric_state(tt));
  n.point = real_sky::barycentre_point(bary, real_sky::planet_heliocentric(real_sky::Body::Venus, tt),
                                       real_sky::planet_heliocentric(real_sky::Body::Jupiter, tt));
  n.index = index;
}

// The barycentre's point of a node number, from the two kept: a node not held replaces the one
// that is not `keep`.
const real_sky::OrbitPoint& barycentre_node(double index, double keep) {
  static BarycentreNode kept[2];
  for (const BarycentreNode& n : kept)
    if (n.index == index) return n.point;
  BarycentreNode& n = kept[0].index == keep ? kept[1] : kept[0];
  fill_barycentre_node(n, index);
  return n.point;
}

// The barycentre's heliocentric state at tt from its nodes around it, where both lie in the
// Earth series' years; false elsewhere. At a node's own moment (every eighth four-day node) that
// node alone is needed.
bool barycentre_between_nodes(double tt, real_sky::StateVector& barycentre) {
  const double position = (tt - astro::J2000_JD) / BARYCENTRE_NODE_DAYS;
  const double index = std::floor(position), u = position - index;
  if (!(real_sky::earth_series_weight(barycentre_node_tt(index)) == 1 &&
        real_sky::earth_series_weight(barycentre_node_tt(index + 1)) == 1))
    return false;
  barycentre = u == 0 ? barycentre_node(index, NAN).state
                      : real_sky::interpolated_orbit(barycentre_node(index, index + 1),
                                                     barycentre_node(index + 1, index),
                                                     BARYCENTRE_NODE_DAYS, u);
  return true;
}

struct Node {
  double index = NAN; // node number: TT = J2000 + index x NODE_DAYS
  int stars_filled = 0; // stars 1..stars_filled hold their places
  real_sky::MomentBasis basis;
  Xyz stars[ALL_STAR_COUNT + 1];
};

void fill_node(Node& n, double index, int star_count) {
  const double tt = astro::J2000_JD + index * NODE_DAYS;
  // The basis depends on TT alone (UT only names the moment). Where the barycentre's nodes serve,
  // the node's Earth is only the motion the stars' aberration takes: the barycentre's (the Earth's
  // monthly swing about it, 12.6 m/s, moves a star by under 0.009 arc seconds).
  if (n.index != index) {
    real_sky::StateVector earth;
    if (!barycentre_between_nodes(tt, earth)) earth = real_sky::earth_heliocentric(tt);
    n.basis = real_sky::slow_basis(real_sky::TimeScales{tt, tt, 0}, earth);
  }
  n.index = index;
  n.stars_filled = star_count;
  const real_sky::Aberration ab = real_sky::aberration_of(n.basis.earth);
  const real_sky::Matrix& m = n.basis.icrs_to_date;
  const Xyz* j2000 = star_places_j2000(star_count);
  real_sky::apparent_stars(j2000, 1, star_count, ab, m, n.stars);
}

// The basis of the moment t, with the stars' apparent places then written to stars, which keeps
// them: for the same moment again nothing is computed.
real_sky::MomentBasis basis_at(const real_sky::TimeScales& t, Xyz* stars, int star_count) {
  // Two nodes, used by pointer: a node holds every star's place, too much to copy for a swap.
  static Node node_store[2];
  static Node* nodes[2] = {&node_store[0], &node_store[1]};
  static real_sky::MomentBasis last;
  static const Xyz* last_stars = nullptr;
  static int last_count = 0;
  if (last_stars == stars && last_count == star_count && t.tt_jd == last.time.tt_jd &&
      t.ut_jd == last.time.ut_jd)
    return last;
  const double position = (t.tt_jd - astro::J2000_JD) / NODE_DAYS;
  const double index = std::floor(position);
  // The pair of nodes around t, reusing either one it already holds.
  if (nodes[0]->index != index || nodes[1]->index != index + 1) {
    if (nodes[1]->index == index || nodes[0]->index == index + 1) std::swap(nodes[0], nodes[1]);
  }
  for (int k = 0; k < 2; ++k)
    if (nodes[k]->index != index + k || nodes[k]->stars_filled < star_count)
      fill_node(*nodes[k], index + k, star_count);
  const Node& a = *nodes[0];
  const Node& b = *nodes[1];
  const double u = position - index;
  for (int i = 1; i <= star_count; ++i) {
    Xyz v;
    for (int k = 0; k < 3; ++k) v[k] = a.stars[i][k] + (b.stars[i][k] - a.stars[i][k]) * u;
    // Unit again: the chord between places arc seconds apart is shorter by under 1e-10, so one
    // Newton step of 1 / sqrt is exact to the last bit.
    const double n = 1.5 - 0.5 * (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    stars[i] = {v[0] * n, v[1] * n, v[2] * n};
  }
  const real_sky::StateVector moon = real_sky::moon_geocentric_state(t.tt_jd);
  real_sky::StateVector earth;
  if (barycentre_between_nodes(t.tt_jd, earth))
    earth = real_sky::earth_from_barycentre(earth, moon);
  else
    earth = real_sky::interpolated_state(a.basis.earth, b.basis.earth, NODE_DAYS, u);
  last = real_sky::interpolated_basis(t, a.basis, b.basis, NODE_DAYS, u, earth, moon);
  last_stars = stars;
  last_count = star_count;
  return last;
}

// Refraction of the stars by table, per process: with s the sine of the true altitude, the lifted
// direction is k(s) d + g(s) zenith (k = cos R - s sin R / cos h, g = sin R / cos h), linear
// between 4096 steps of s from the altitude where the lift begins to taper to just below the
// zenith. In the taper below it (whose bend a step of the table would round off) the lift is
// computed in full.
constexpr int REFRACTION_STEPS = 4096;
// The margin of the cells' reach: refraction lifts a star by at most 0.6 degrees, aberration
// moves it by 21 arc seconds.
constexpr double ZONE_MARGIN_DEG = 1.0;
constexpr double REFRACTION_HIGHEST_SINE = 0.99999;
// Each step's k and g side by side, so that a star's look-up reads one place of memory.
struct RefractionStep {
  double k, g;
};
struct RefractionTable {
  RefractionStep step[REFRACTION_STEPS + 1];
  double lowest_sine, per_step;
  double unlifted_sine; // below it nothing is lifted
};
const RefractionTable& refraction_table() {
  static const RefractionTable table = [] {
    RefractionTable t;
    t.lowest_sine = std::sin(deg_to_rad(astro::REFRACTION_TAPER_DEG));
    t.unlifted_sine = std::sin(deg_to_rad(astro::REFRACTION_LOWEST_DEG));
    const double step = (REFRACTION_HIGHEST_SINE - t.lowest_sine) / REFRACTION_STEPS;
    t.per_step = 1 / step;
    for (int i = 0; i <= REFRACTION_STEPS; ++i) {
      const double s = std::fmin(t.lowest_sine + i * step, REFRACTION_HIGHEST_SINE);
      const double c = std::sqrt(1 - s * s);
      const double lift = deg_to_rad(real_sky::refraction_deg(rad_to_deg(std::asin(s))));
      t.step[i].k = std::cos(lift) - s * std::sin(lift) / c;
      t.step[i].g = std::sin(lift) / c;
    }
    return t;
  }();
  return table;
}

Vec3 refracted_by_table(Vec3 d, Vec3 zenith, const RefractionTable& t) {
  const double s = d.x * zenith.x + d.y * zenith.y + d.z * zenith.z;
  // The taper just below the horizon (rare) in full; everywhere else the table's step, or no lift
  // (k = 1, g = 0) below the taper and at the zenith, chosen without a branch: the many stars of
  // the real sky come in no order, half of them below the horizon.
  if (s > t.unlifted_sine && s < t.lowest_sine) return refracted(d, zenith);
  const bool lifted = s >= t.lowest_sine && s < REFRACTION_HIGHEST_SINE;
  const double x = lifted ? (s - t.lowest_sine) * t.per_step : 0.0;
  int i = static_cast<int>(x);
  i = i >= REFRACTION_STEPS ? REFRACTION_STEPS - 1 : i;
  const double f = x - i;
  const RefractionStep& lo = t.step[i];
  const RefractionStep& hi = t.step[i + 1];
  const double k = lifted ? lo.k + (hi.k - lo.k) * f : 1.0;
  const double g = lifted ? lo.g + (hi.g - lo.g) * f : 0.0;
  return {k * d.x + g * zenith.x, k * d.y + g * zenith.y, k * d.z + g * zenith.z};
}

// A body as drawn: its place lifted by refraction, and the angular radius of a sphere of the given
// radius (km; 0 for none) at its distance.
RealSkyBody body_place(const real_sky::BodyPlace& p, Vec3 zenith, double radius_km) {
  RealSkyBody b;
  b.apparent = p.direction;
  b.drawn = refracted(real_sky::to_sky_vec(p.direction), zenith);
  b.illuminated_fraction = p.illuminated_fraction;
  b.radius_rad = radius_km > 0 ? real_sky::angular_radius_rad(radius_km, p.distance_au) : 0;
  return b;
}

} // namespace

void clock_to_local_mean_time(int& year, int& month, int& day, int& hour, int& minute,
                              double& second) {
  if (!real_sky_options.on) {
    second = 0;
    return;
  }
  std::tm civil{};
  civil.tm_year = year - 1900;
  civil.tm_mon = month - 1;
  civil.tm_mday = day;
  civil.tm_hour = hour;
  civil.tm_min = minute;
  civil.tm_isdst = -1; // the zone's own rule says whether summer time is on
  std::time_t ut = real_sky_options.zone_fixed ? timegm(&civil) : std::mktime(&civil);
  if (ut == std::time_t(-1)) return;
  if (real_sky_options.zone_fixed) ut -= static_cast<std::time_t>(real_sky_options.utc_offset_min) * 60;
  // The clock's seconds and the longitude's offset (at most 12 hours) as one real number of
  // seconds, split into whole seconds and the fraction left.
  const double shift_s = second + real_sky_options.longitude_deg * astro::SECONDS_PER_DAY / 360.0;
  const double whole_s = std::floor(shift_s);
  const std::time_t local_mean = ut + static_cast<std::time_t>(whole_s);
  std::tm lmt{};
  if (gmtime_r(&local_mean, &lmt) == nullptr) return;
  year = lmt.tm_year + 1900;
  month = lmt.tm_mon + 1;
  day = lmt.tm_mday;
  hour = lmt.tm_hour;
  minute = lmt.tm_min;
  second = lmt.tm_sec + (shift_s - whole_s);
}

double real_sky_latitude_rad() {
  if (std::round(settings.latitude_exact_deg) == settings.latitude)
    return deg_to_rad(settings.latitude_exact_deg);
  return settings.latitude_rad;
}

double real_sky_ut_julian_date(const Observer& o) {
  return real_sky::ut_julian_date(day_number(o.day, o.month, o.year), o.hour,
                                 o.minute + settings.second / astro::SECONDS_PER_MINUTE,
                                 real_sky_options.longitude_deg);
}

// refracted: a direction lifted by the refraction at its altitude.
//   direction, zenith  unit vectors, engine convention, the same frame
//   result             the direction turned toward the zenith by refraction_deg(altitude)
Vec3 refracted(Vec3 d, Vec3 zenith) {
  const double s = vec_dot(d, zenith);
  if (!(s < REFRACTION_HIGHEST_SINE)) return d; // at the zenith there is nothing to lift
  const double h = std::asin(s);
  const double lift = deg_to_rad(real_sky::refraction_deg(rad_to_deg(h))); // 0 low below the horizon
  if (!(lift != 0)) return d;
  const double c = std::sqrt(1 - s * s);
  const Vec3 across = {(d.x - s * zenith.x) / c, (d.y - s * zenith.y) / c, (d.z - s * zenith.z) / c};
  const double ch = std::cos(h + lift), sh = std::sin(h + lift);
  return {across.x * ch + zenith.x * sh, across.y * ch + zenith.y * sh, across.z * ch + zenith.z * sh};
}

ViewFrame prepare_real_sky(const Observer& o) {
  RealSkyState& p = real_sky_state;
  p.latitude_rad = o.latitude_rad;
  p.longitude_rad = deg_to_rad(real_sky_options.longitude_deg);
  const real_sky::TimeScales t = real_sky::time_scales(real_sky_ut_julian_date(o));
  const int star_count = last_drawn_star();
  p.moment = real_sky::sky_moment_of(basis_at(t, p.star_apparent, star_count), p.latitude_rad,
                                    p.longitude_rad);
  const real_sky::SkyMoment& m = p.moment;

  // The observer's frame in the true equator of date.
  const double cl = std::cos(m.local_sidereal_rad), sl = std::sin(m.local_sidereal_rad);
  const double cp = std::cos(o.latitude_rad), sp = std::sin(o.latitude_rad);
  ViewFrame f;
  f.zenith = real_sky::to_sky_vec({cp * cl, cp * sl, sp});
  f.north = real_sky::to_sky_vec({-sp * cl, -sp * sl, cp});
  f.east = vec_cross(f.north, f.zenith);
  f.horizontal = turn_toward_deg(f.north, f.east, o.view_direction_deg);
  f.view = turn_toward_deg(f.horizontal, f.zenith, o.view_height_deg);
  f.sidereal_day_count = m.time.ut_jd;
  f.sidereal_angle = m.local_sidereal_rad;

  const RefractionTable& table = refraction_table();
  for (int i = 1; i <= std::min(star_count, STAR_COUNT); ++i)
    p.star_drawn[i] = refracted_by_table(real_sky::to_sky_vec(p.star_apparent[i]), f.zenith, table);
  // The added stars come by cells of the sky: those of a cell that the camera cannot show (wholly
  // below the horizon or beyond the film's reach, with a margin for refraction and aberration)
  // keep their unrefracted place and the drawing skips them.
  // Without added stars (the records alone) the cells are never built.
  const StarZones* zones = star_count > STAR_COUNT ? &star_zones() : nullptr;
  if (zones) {
    zones_in_reach(*zones, m.earth.icrs_to_date, f.zenith, 0.0, f.view, camera_reach_rad(),
                   deg_to_rad(ZONE_MARGIN_DEG), p.zone_reach);
  }
  for (int i = FIRST_ADDED_STAR; i <= star_count; ++i) p.star_drawn[i] = real_sky::to_sky_vec(p.star_apparent[i]);
  for (std::size_t z = 0; zones && z < zones->members.size(); ++z) {
    if (!p.zone_reach[z]) continue;
    for (const int k : zones->members[z]) {
      const int i = FIRST_ADDED_STAR + k;
      if (i > star_count) break;
      p.star_drawn[i] = refracted_by_table(p.star_drawn[i], f.zenith, table);
    }
  }

  p.sun = body_place(m.sun, f.zenith, astro::SUN_RADIUS_KM);
  p.moon = body_place(m.moon, f.zenith, astro::MOON_RADIUS_KM);
  // A letter outside the planets' table (no caller passes one) is placed at the Sun, as in the
  // default sky.
  for (int k = 1; k <= 8; ++k) {
    const PlanetRow* row = find_planet_elements(planet_table[k].letter);
    p.planets[k] = body_place(row ? m.planets[static_cast<int>(row->body)] : m.sun, f.zenith, 0);
  }
  p.valid = true;
  return f;
}

int draw_moon_disc(int x, int y, int radius_px, Vec3 moon, Vec3 sun, const ViewFrame& frame,
                   double view_height_rad, double illuminated_fraction) {
  // The direction toward the Sun on the sky at the Moon, in the camera's right and up.
  const Vec3 up = turn_toward(frame.horizontal, frame.zenith, view_height_rad + astro::PI / 2);
  const Vec3 right = vec_cross(frame.view, up);
  const double c = vec_dot(sun, moon);
  const Vec3 toward = {sun.x - c * moon.x, sun.y - c * moon.y, sun.z - c * moon.z};
  const double sun_dx = vec_dot(toward, right), sun_dy = -vec_dot(toward, up);
  // The colours as the two-colour clamping gives them: light grey becomes 1; the dark part, which
  // would be 1 as well, is left out there.
  const bool colour = geometry.colour_display;
  return pc::phase_disc(x, y, radius_px, sun_dx, sun_dy, illuminated_fraction, colour ? 7 : 1,
                        colour ? 8 : -1);
}
