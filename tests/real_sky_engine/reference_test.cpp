// The real sky against two independent ephemerides (astronomy-engine and the Moshier ephemeris)
// at about twice the largest difference measured: the Sun within 0.01 degrees, the Moon within
// 0.05 (topocentric), Mercury to Neptune within 0.04, Pluto within 0.03, over 1800-2050; star
// altitudes and azimuths within 0.001 over 1600-2100; and against the standard routines' own
// chains: star places within one arc second, a planet's light time and aberration.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/constants.h"
#include "astro/real_sky_engine.h"
#include "real_sky_engine/reference_table.h"
#include "support/angles.h"

using namespace real_sky;

namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;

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

// About twice the largest difference measured against either table.
const BodyCase BODY_CASES[] = {
    {"sun", 0.01, -1},       {"moon", 0.05, 0.01},   {"mercury", 0.04, 0.02},
    {"venus", 0.04, 0.02},   {"mars", 0.04, 0.02},   {"jupiter", 0.04, 0.02},
    {"saturn", 0.04, 0.02},  {"uranus", 0.04, 0.02}, {"neptune", 0.04, 0.02},
    {"pluto", 0.03, 0.02}};

INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyAgainstReference, testing::ValuesIn(BODY_CASES),
    [](const testing::TestParamInfo<BodyCase>& p) { return std::string(p.param.body); });

// The second, independent reference: the Moshier ephemeris at the same moments and places.
class BodyAgainstMoshier : public testing::TestWithParam<BodyCase> {};

TEST_P(BodyAgainstMoshier, ApparentPlace) {
  const BodyCase c = GetParam();
  int rows = 0;
  double worst = 0, worst_jd = 0;
  for (const ReferenceRow& row : read_reference("reference_moshier.csv")) {
    if (row.text("body") != c.body) continue;
    ++rows;
    const double jd = row.number("jd_ut");
    const SkyMoment s = sky_moment(jd, row.number("latitude_deg") * DEG,
                                   row.number("longitude_deg") * DEG);
    const double off = separation_deg(place_of(s, c.body).direction,
                                      unit_from_ra_dec(row.number("ra_h"), row.number("dec_deg")));
    if (off > worst) worst = off, worst_jd = jd;
    EXPECT_LT(off, c.tolerance_deg) << c.body << " at JD " << jd;
  }
  EXPECT_GE(rows, 50) << "the reference table lost its rows";
  RecordProperty("worst_deg", std::to_string(worst) + " at JD " + std::to_string(worst_jd));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyAgainstMoshier, testing::ValuesIn(BODY_CASES),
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
    EXPECT_NEAR(h.altitude_deg, row.number("altitude_deg"), 0.001) << "JD " << jd;
    const double daz = std::remainder(h.azimuth_deg - row.number("azimuth_deg"), 360.0);
    EXPECT_LT(std::fabs(daz) * std::cos(h.altitude_deg * DEG), 0.001) << "JD " << jd;
  }
  EXPECT_GE(rows, 300);
}

// A small deterministic generator for the standard routines' cases.
struct Lcg {
  unsigned long long state;
  double next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  }
};

// The UTC (two-part Julian date) and UT1 - UTC of a UT1 moment whose TT - UT1 is the program's
// Delta T: UT1 - UTC = 32.184 s + (TAI - UTC) - Delta T.
struct UtcOf {
  double utc1, utc2, dut1_s;
};
UtcOf utc_of(const TimeScales& t) {
  UtcOf u{std::floor(t.ut_jd), t.ut_jd - std::floor(t.ut_jd), 0};
  for (int pass = 0; pass < 3; ++pass) {
    int y, m, d;
    double fd, tai_utc;
    eraJd2cal(u.utc1, u.utc2, &y, &m, &d, &fd);
    eraDat(y, m, d, fd, &tai_utc);
    u.dut1_s = 32.184 + tai_utc - t.delta_t_s;
    u.utc2 = t.ut_jd - u.utc1 - u.dut1_s / 86400.0;
  }
  return u;
}

Xyz horizon_vector(double altitude_deg, double azimuth_deg) {
  const double h = altitude_deg * DEG, a = azimuth_deg * DEG;
  return {std::cos(h) * std::cos(a), std::cos(h) * std::sin(a), std::sin(h)};
}

// Star places against the standard routines' own observed place (eraAtco13, ICRS to azimuth and
// zenith distance; pressure 0, so without refraction; polar motion 0), over 1960-2100 at places all
// over the Earth, stars more than 5 degrees from the Sun (whose light bending the program leaves
// out): within one arc second, compared by angle. Aberration (20 arc seconds) and nutation (up to
// 17) are each far beyond it.
TEST(StarAgainstStandardRoutines, ObservedPlaceWithinOneArcSecond) {
  Lcg random{1960};
  const double first = 2436934.5, last = 2488069.5; // 1 January 1960, 1 January 2100
  int compared = 0;
  double worst = 0;
  for (int k = 0; k < 60; ++k) {
    const double jd = first + (last - first) * (k + random.next()) / 60;
    const double lat_deg = -80 + 160 * random.next(), lon_deg = -180 + 360 * random.next();
    const SkyMoment s = sky_moment(jd, lat_deg * DEG, lon_deg * DEG);
    const UtcOf utc = utc_of(s.time);
    for (int j = 0; j < 12; ++j) {
      const double ra_h = 24 * random.next(), dec_deg = std::asin(2 * random.next() - 1) / DEG;
      const Xyz icrs = unit_from_ra_dec(ra_h, dec_deg);
      const Xyz date = apparent_star(icrs, s.aberration, s.earth.icrs_to_date);
      if (separation_deg(date, s.sun.direction) < 5) continue;
      double aob, zob, hob, dob, rob, eo;
      ASSERT_GE(eraAtco13(ra_h * 15 * DEG, dec_deg * DEG, 0, 0, 0, 0, utc.utc1, utc.utc2, utc.dut1_s,
                          lon_deg * DEG, lat_deg * DEG, 0, 0, 0, 0, 0, 0, 0, &aob, &zob, &hob,
                          &dob, &rob, &eo), 0);
      const AltAz h = alt_az(date, lat_deg * DEG, s.local_sidereal_rad);
      const double off = separation_deg(horizon_vector(h.altitude_deg, h.azimuth_deg),
                                        horizon_vector(90 - zob / DEG, aob / DEG)) * 3600;
      worst = std::fmax(worst, off);
      EXPECT_LT(off, 1.0) << "JD " << jd << " star " << ra_h << " h " << dec_deg;
      ++compared;
    }
  }
  EXPECT_GE(compared, 600);
  RecordProperty("worst_arcsec", std::to_string(worst));
}

// A planet's light time and aberration against the standard routines' own chain: the planetary
// series at the moment its light left (iterated), seen from the Earth's barycentric place of
// the moment, the observer's place subtracted, aberration from the Earth's barycentric velocity
// (eraAb), the classical precession-nutation matrix (eraPnm06a): within one arc second for Mercury
// to Neptune over 1960-2085 (from 2090 on the Earth's series hands over to the Earth-Moon
// barycentre, which moves a near Venus by up to 20 arc seconds). Light time alone is up to 38 arc
// seconds, aberration 20.
TEST(PlanetAgainstStandardRoutines, LightTimeAndAberrationWithinOneArcSecond) {
  static const char* names[BODY_COUNT] = {"mercury", "venus",  "",        "mars",  "jupiter",
                                          "saturn",  "uranus", "neptune", ""};
  Lcg random{2100};
  const double first = 2436934.5, last = 2482523.5; // 1 January 1960, 1 January 2085
  double worst[BODY_COUNT] = {};
  for (int k = 0; k < 40; ++k) {
    const double jd = first + (last - first) * (k + random.next()) / 40;
    const double lat = (-60 + 120 * random.next()) * DEG, lon = (-180 + 360 * random.next()) * DEG;
    const SkyMoment s = sky_moment(jd, lat, lon);
    const double tt1 = std::floor(s.time.tt_jd), tt2 = s.time.tt_jd - tt1;
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt1, tt2, pvh, pvb);
    double npb[3][3];
    eraPnm06a(tt1, tt2, npb);
    // The observer in the catalogue's axes: its place of date turned back by the matrix.
    const Xyz here = observer_position(lat, lon, s.earth.gast_rad);
    Xyz here_icrs{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) here_icrs[i] += npb[j][i] * here[j];
    for (int b = 0; b < BODY_COUNT; ++b) {
      if (names[b][0] == '\0') continue;
      Xyz geo{};
      double tau = 0;
      for (int pass = 0; pass < 4; ++pass) {
        double pv[2][3];
        eraPlan94(tt1, tt2 - tau, b + 1, pv);
        for (int i = 0; i < 3; ++i) geo[i] = pv[0][i] - pvh[0][i] - here_icrs[i];
        tau = std::sqrt(geo[0] * geo[0] + geo[1] * geo[1] + geo[2] * geo[2]) * astro::LIGHT_TIME_AU_DAYS;
      }
      const double r = std::sqrt(geo[0] * geo[0] + geo[1] * geo[1] + geo[2] * geo[2]);
      double pnat[3] = {geo[0] / r, geo[1] / r, geo[2] / r}, v[3], ppr[3], date[3];
      double v2 = 0;
      for (int i = 0; i < 3; ++i) v[i] = pvb[1][i] * astro::LIGHT_TIME_AU_DAYS, v2 += v[i] * v[i];
      eraAb(pnat, v, std::sqrt(pvh[0][0] * pvh[0][0] + pvh[0][1] * pvh[0][1] + pvh[0][2] * pvh[0][2]),
            std::sqrt(1 - v2), ppr);
      eraRxp(npb, ppr, date);
      const double off = separation_deg(s.planets[b].direction, {date[0], date[1], date[2]}) * 3600;
      worst[b] = std::fmax(worst[b], off);
      EXPECT_LT(off, 1.0) << names[b] << " at JD " << jd;
    }
  }
  std::string record;
  for (int b = 0; b < BODY_COUNT; ++b)
    if (names[b][0] != '\0') record += std::string(names[b]) + " " + std::to_string(worst[b]) + " ";
  RecordProperty("worst_arcsec", record);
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
