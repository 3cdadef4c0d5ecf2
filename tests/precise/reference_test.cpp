// The real sky against the reference tables: the planets within 0.5 degrees, the Sun within 0.05,
// the Moon within 0.3 (topocentric), star altitudes and azimuths within 0.05, over 1600-2100.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/precise.h"
#include "precise/reference_table.h"

using namespace precise;

namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;

double separation_deg(const Xyz& a, const Xyz& b) {
  const double c = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const Xyz x = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  return std::atan2(std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]), c) / DEG;
}

const BodyPlace& place_of(const SkyMoment& s, const std::string& body) {
  static const std::string names[BODY_COUNT] = {"mercury", "venus",  "",        "mars",  "jupiter",
                                                "saturn",  "uranus", "neptune", "pluto"};
  if (body == "sun") return s.sun;
  if (body == "moon") return s.moon;
  for (int b = 0; b < BODY_COUNT; ++b)
    if (names[b] == body) return s.planets[b];
  ADD_FAILURE() << "no body " << body;
  return s.sun;
}

struct BodyCase {
  const char* body;
  double tolerance_deg;          // of the apparent place
  double fraction_tolerance;     // of the illuminated fraction; negative: not compared
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.body; }

class BodyAgainstReference : public testing::TestWithParam<BodyCase> {};

TEST_P(BodyAgainstReference, ApparentPlaceAltitudeAzimuthAndPhase) {
  const BodyCase c = GetParam();
  int rows = 0;
  double worst = 0, worst_jd = 0;
  for (const ReferenceRow& row : read_reference("reference_bodies.csv")) {
    if (row.text("body") != c.body) continue;
    ++rows;
    const double jd = row.number("jd_ut");
    const double lat = row.number("latitude_deg") * DEG, lon = row.number("longitude_deg") * DEG;
    const SkyMoment s = sky_moment(jd, lat, lon);
    const BodyPlace& p = place_of(s, c.body);
    const Xyz ref = unit_from_ra_dec(row.number("ra_h"), row.number("dec_deg"));
    const double off = separation_deg(p.direction, ref);
    if (off > worst) worst = off, worst_jd = jd;
    EXPECT_LT(off, c.tolerance_deg) << c.body << " at JD " << jd;

    // The observer's frame: the same place gives the same altitude and azimuth.
    const AltAz h = alt_az(p.direction, lat, s.local_sidereal_rad);
    EXPECT_NEAR(h.altitude_deg, row.number("altitude_deg"), c.tolerance_deg) << "JD " << jd;
    if (std::fabs(row.number("altitude_deg")) < 85) {
      const double daz = std::remainder(h.azimuth_deg - row.number("azimuth_deg"), 360.0);
      EXPECT_LT(std::fabs(daz) * std::cos(h.altitude_deg * DEG), c.tolerance_deg) << "JD " << jd;
    }
    if (c.fraction_tolerance >= 0) {
      EXPECT_NEAR(p.illuminated_fraction, row.number("illuminated_fraction"),
                  c.fraction_tolerance) << "JD " << jd;
    }
    EXPECT_NEAR(s.time.delta_t_s, row.number("delta_t_s"), 1.0) << "JD " << jd;
  }
  EXPECT_GE(rows, 50) << "the reference table lost its rows";
  RecordProperty("worst_deg", std::to_string(worst) + " at JD " + std::to_string(worst_jd));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyAgainstReference,
    testing::Values(BodyCase{"sun", 0.05, -1}, BodyCase{"moon", 0.3, 0.01},
                    BodyCase{"mercury", 0.5, 0.02}, BodyCase{"venus", 0.5, 0.02},
                    BodyCase{"mars", 0.5, 0.02}, BodyCase{"jupiter", 0.5, 0.02},
                    BodyCase{"saturn", 0.5, 0.02}, BodyCase{"uranus", 0.5, 0.02},
                    BodyCase{"neptune", 0.5, 0.02}, BodyCase{"pluto", 0.5, 0.02}),
    [](const testing::TestParamInfo<BodyCase>& p) { return std::string(p.param.body); });

// Stars: a J2000 place, carried to the date with aberration, seen from the observer.
TEST(StarAgainstReference, AltitudeAndAzimuthFrom1600To2100) {
  int rows = 0;
  for (const ReferenceRow& row : read_reference("reference_stars.csv")) {
    ++rows;
    const double jd = row.number("jd_ut");
    const double lat = row.number("latitude_deg") * DEG, lon = row.number("longitude_deg") * DEG;
    const SkyMoment s = sky_moment(jd, lat, lon);
    const Xyz icrs = unit_from_ra_dec(row.number("ra2000_h"), row.number("dec2000_deg"));
    const Xyz d = apparent_star(icrs, s.aberration, s.earth.icrs_to_date);
    const AltAz h = alt_az(d, lat, s.local_sidereal_rad);
    EXPECT_NEAR(h.altitude_deg, row.number("altitude_deg"), 0.05) << "JD " << jd;
    const double daz = std::remainder(h.azimuth_deg - row.number("azimuth_deg"), 360.0);
    EXPECT_LT(std::fabs(daz) * std::cos(h.altitude_deg * DEG), 0.05) << "JD " << jd;
  }
  EXPECT_GE(rows, 300);
}

// The Moon's principal phases: at each moment of the table the Moon's ecliptic longitude less the
// Sun's is the phase's angle, and the lit fraction is 0, 1/2 or 1.
TEST(MoonPhases, ElongationAndLitFractionAtTheTablesMoments) {
  const double eps = 84381.406 / 3600.0 * DEG;
  const auto longitude = [&](const Xyz& v) {
    const double y = std::cos(eps) * v[1] + std::sin(eps) * v[2];
    return std::atan2(y, v[0]) / DEG;
  };
  int rows = 0;
  for (const ReferenceRow& row : read_reference("reference_phases.csv")) {
    ++rows;
    const TimeScales t = time_scales(row.number("jd_ut"));
    const Xyz moon = moon_geocentric(t.tt_jd);
    const StateVector earth = earth_heliocentric(t.tt_jd);
    const Xyz sun = {-earth.position_au[0], -earth.position_au[1], -earth.position_au[2]};
    const double elongation = std::remainder(longitude(moon) - longitude(sun) -
                                             row.number("phase_deg"), 360.0);
    EXPECT_LT(std::fabs(elongation), 0.5) << "JD " << row.number("jd_ut");
    const Xyz moon_helio = {earth.position_au[0] + moon[0], earth.position_au[1] + moon[1],
                            earth.position_au[2] + moon[2]};
    const double expected = (1 - std::cos(row.number("phase_deg") * DEG)) / 2;
    EXPECT_NEAR(illuminated_fraction(moon_helio, earth.position_au), expected, 0.03)
        << "JD " << row.number("jd_ut");
  }
  EXPECT_GE(rows, 40);
}

// The total solar eclipse of 11 August 1999 seen from 49.5 N, 0 E: about 10:20 UT the Moon's disc
// lies over the Sun's, and the Moon is new.
TEST(MoonPhases, SolarEclipseOfElevenAugust1999) {
  const double lat = 49.5 * DEG, lon = 0.0;
  const double jd_1020 = 2451401.5 + (10 + 20 / 60.0) / 24.0;
  double best = 1e9, best_minute = 0;
  for (int minute = -30; minute <= 30; ++minute) {
    const SkyMoment s = sky_moment(jd_1020 + minute / 1440.0, lat, lon);
    const double d = separation_deg(s.moon.direction, s.sun.direction);
    if (d < best) best = d, best_minute = minute;
  }
  EXPECT_LT(best, 0.05);
  EXPECT_LE(std::fabs(best_minute), 8);
  const SkyMoment s = sky_moment(jd_1020, lat, lon);
  EXPECT_LT(separation_deg(s.moon.direction, s.sun.direction), 0.2);
  EXPECT_LT(s.moon.illuminated_fraction, 0.001);
}

} // namespace
