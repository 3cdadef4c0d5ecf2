// Far from the present and where one model hands over to the next: every place is a number and no
// body moves from one day to the next by more than twice its largest normal daily motion.
#include <erfa.h>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <string>

#include "astro/real_sky_engine.h"
#include "support/angles.h"

using namespace real_sky;

namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;
constexpr double J2000 = 2451545.0;

bool finite(const Xyz& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// The largest geocentric motion of each body in one day in the present sky, degrees (the Moon's
// includes the observer's parallax swing over the day).
struct Motion {
  const char* name;
  int index; // -1 Sun, -2 Moon, else the planet's body number
  double daily_deg;
};
constexpr Motion MOTIONS[] = {{"sun", -1, 1.02},     {"moon", -2, 16.5},    {"mercury", 0, 2.3},
                              {"venus", 1, 1.3},     {"mars", 3, 0.8},      {"jupiter", 4, 0.25},
                              {"saturn", 5, 0.14},   {"uranus", 6, 0.07},   {"neptune", 7, 0.04},
                              {"pluto", 8, 0.05}};

const Xyz& direction(const SkyMoment& s, const Motion& m) {
  if (m.index == -1) return s.sun.direction;
  if (m.index == -2) return s.moon.direction;
  return s.planets[m.index].direction;
}

// Walks day by day over [first, last] and checks every body's step; the true equator of date
// moves the stars' frame by nothing measurable in one day, so the steps are the bodies' own.
void walk(double first_jd, double last_jd, const std::string& where) {
  const double lat = 52 * DEG, lon = 5 * DEG;
  SkyMoment before = sky_moment(first_jd, lat, lon);
  for (double jd = first_jd + 1; jd <= last_jd; jd += 1) {
    const SkyMoment now = sky_moment(jd, lat, lon);
    ASSERT_TRUE(std::isfinite(now.local_sidereal_rad)) << where;
    for (const Motion& m : MOTIONS) {
      const Xyz& a = direction(before, m);
      const Xyz& b = direction(now, m);
      ASSERT_TRUE(finite(b)) << m.name << " " << where << " JD " << jd;
      ASSERT_LE(separation_deg(a, b), 2 * m.daily_deg) << m.name << " " << where << " JD " << jd;
    }
    for (int p = 0; p < BODY_COUNT; ++p) {
      if (p == 2) continue;
      ASSERT_GE(now.planets[p].illuminated_fraction, 0.0);
      ASSERT_LE(now.planets[p].illuminated_fraction, 1.0);
    }
    before = now;
  }
}

double year_jd(double year) { return J2000 + (year - 2000) * 365.25; }

struct Span {
  const char* name;
  double first_year, last_year;
};

void PrintTo(const Span& c, std::ostream* os) { *os << c.name; }

class HandOver : public testing::TestWithParam<Span> {};

// Across each end of a series' years, and its blend just inside.
TEST_P(HandOver, NoBodyJumps) {
  const Span s = GetParam();
  walk(year_jd(s.first_year), year_jd(s.last_year), s.name);
}

INSTANTIATE_TEST_SUITE_P(
    Models, HandOver,
    testing::Values(Span{"planets_begin_1000", 999.5, 1010.5},
                    Span{"pluto_short_table_begin_1800", 1789.5, 1800.5},
                    Span{"earth_moon_begin_1900", 1899.5, 1910.5},
                    Span{"pluto_short_table_end_2050", 2050.5, 2061.5},
                    Span{"earth_moon_end_2100", 2089.5, 2100.5},
                    Span{"planets_end_3000", 2989.5, 3000.5},
                    Span{"elements_begin_3000bc", -3000.5, -2998.5},
                    Span{"elements_end_ad3000", 3000.5, 3001.5},
                    Span{"cio_table_step_near_20000", 19999.5, 20000.5}),
    [](const testing::TestParamInfo<Span>& p) { return std::string(p.param.name); });

class FarYear : public testing::TestWithParam<double> {};

// Far from the present: a month of days, every place finite and moving as a body does.
TEST_P(FarYear, PlacesAreNumbersAndMoveSmoothly) {
  const double year = GetParam();
  walk(year_jd(year), year_jd(year) + 30, "year " + std::to_string(int(year)));
  const SkyMoment s = sky_moment(year_jd(year), 52 * DEG, 5 * DEG);
  EXPECT_TRUE(std::isfinite(s.time.delta_t_s));
  EXPECT_GE(s.earth.gast_rad, 0.0);
  EXPECT_LT(s.earth.gast_rad, 2 * 3.14159265358979323846);
  // The matrix to the equator of date stays a rotation.
  for (int r = 0; r < 3; ++r) {
    const Xyz& row = s.earth.icrs_to_date[r];
    EXPECT_NEAR(row[0] * row[0] + row[1] * row[1] + row[2] * row[2], 1.0, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(Years, FarYear, testing::Values(-9999.0, -5000.0, 20000.0, 99999.0),
                         [](const testing::TestParamInfo<double>& p) {
                           const int y = int(p.param);
                           return y < 0 ? "bc_" + std::to_string(-y) : "ad_" + std::to_string(y);
                         });

// Near the present the sidereal time of the long-term precession agrees with the standard
// IAU 2006/2000A sidereal time, and the integrated CIO locator with the standard series.
TEST(SiderealTime, AgreesWithTheStandardModelOver1600To2400) {
  for (double year = 1600; year <= 2400; year += 37.3) {
    const TimeScales t = time_scales(year_jd(year));
    const EarthOrientation o = earth_orientation(t);
    const double gst = eraGst06a(J2000, t.ut_jd - J2000, J2000, t.tt_jd - J2000);
    const double diff_arcsec = std::remainder(o.gast_rad - gst, 2 * 3.14159265358979323846) /
                               DEG * 3600;
    EXPECT_LT(std::fabs(diff_arcsec), 1.0) << "year " << year;
    double x, y;
    eraXy06(J2000, t.tt_jd - J2000, &x, &y);
    const double s06 = eraS06(J2000, t.tt_jd - J2000, x, y);
    EXPECT_NEAR(cio_locator_rad(t.tt_jd) / DEG * 3600, s06 / DEG * 3600, 0.1) << "year " << year;
  }
}

// Delta T by the published polynomials, at the years of their own table of values (seconds).
struct DeltaTCase {
  double year, seconds, tolerance;
};
void PrintTo(const DeltaTCase& c, std::ostream* os) { *os << "year " << c.year; }

class DeltaT : public testing::TestWithParam<DeltaTCase> {};
TEST_P(DeltaT, MatchesThePublishedValues) {
  const DeltaTCase c = GetParam();
  EXPECT_NEAR(delta_t_seconds(c.year), c.seconds, c.tolerance);
}
INSTANTIATE_TEST_SUITE_P(
    Years, DeltaT,
    testing::Values(DeltaTCase{-9999, 446984.0, 1},
                    DeltaTCase{-500, 17190, 15}, DeltaTCase{0, 10580, 5}, DeltaTCase{1000, 1570, 5},
                    DeltaTCase{1600, 120, 1}, DeltaTCase{1700, 9, 1}, DeltaTCase{1800, 14, 1},
                    DeltaTCase{1900, -3, 1}, DeltaTCase{1950, 29, 1},
                    // Inside the piece of 1961-1986, to a few hundredths of a second.
                    DeltaTCase{1970, 40.18, 0.04}, DeltaTCase{1980, 50.54, 0.04}, DeltaTCase{2000, 64, 1},
                    DeltaTCase{2150, 328, 1}, DeltaTCase{99999, 30845151.3, 1}),
    [](const testing::TestParamInfo<DeltaTCase>& p) {
      const int y = int(p.param.year);
      return y < 0 ? "bc_" + std::to_string(-y) : "ad_" + std::to_string(y);
    });

// The published pieces meet their neighbours to within a few hundredths of a second from 1920 on
// (a tenth from 1800, a quarter of a second before): a slip in any coefficient of any piece shows
// at one of its ends, which the rows above reach for only some of the pieces. The joins with the
// parabola after 2050 too.
TEST(DeltaTPieces, MeetAtEveryBoundary) {
  const std::pair<double, double> joins[] = {{500, 0.3},   {1600, 0.3},  {1700, 0.3},  {1800, 0.1},
                                             {1860, 0.1},  {1900, 0.1},  {1920, 0.06}, {1941, 0.06},
                                             {1961, 0.06}, {1986, 0.06}, {2005, 0.06}, {2050, 0.06},
                                             {2150, 0.06}};
  for (const auto& [year, seconds] : joins)
    EXPECT_NEAR(delta_t_seconds(year), delta_t_seconds(std::nextafter(year, 0.0)), seconds) << "year " << year;
}

// The two-part day count of the program's calendar: day 0 is 1 January 1 (Julian), JD 1721423.5
// at its midnight; the longitude moves UT by 4 minutes a degree.
TEST(UtOfLocalTime, DayCountLocalTimeAndLongitude) {
  EXPECT_DOUBLE_EQ(ut_julian_date(0, 0, 0, 0), 1721423.5);
  // 1 January 2000, 12:00 local mean time at 0 degrees: J2000.
  EXPECT_DOUBLE_EQ(ut_julian_date(730121, 12, 0, 0), J2000);
  // At 15 degrees east the same local time is an hour earlier in UT.
  EXPECT_NEAR(ut_julian_date(730119, 12, 0, 15) - ut_julian_date(730119, 12, 0, 0), -1 / 24.0, 1e-9);
}

// Refraction at the horizon is about half a degree, at 45 degrees about an arc minute; nothing
// is lifted from below -2 degrees.
TEST(Refraction, SaemundssonsCurve) {
  EXPECT_NEAR(refraction_deg(0) * 60, 28.9, 0.2);
  EXPECT_NEAR(refraction_deg(45) * 60, 1.0, 0.05);
  EXPECT_NEAR(refraction_deg(90) * 60, 0.0, 0.01);
  EXPECT_NEAR(refraction_deg(-1) * 60, 38.8, 0.2);
  EXPECT_EQ(refraction_deg(-2), 0.0);
  EXPECT_EQ(refraction_deg(-2.5), 0.0);
  EXPECT_GT(refraction_deg(-0.99), refraction_deg(0));
}

// The lift once fell from 0.65 degrees to nothing just below -1 degree. Now it falls off between
// -1 and -2 degrees without a jump: walked in steps of a thousandth of a degree, the lift changes
// by less than two thousandths a step, it keeps Saemundsson's value at -1 degree, and the lifted
// altitude only rises.
TEST(Refraction, NoJumpBelowTheHorizon) {
  const double step = 0.001;
  double last_lift = refraction_deg(-2.5), last_drawn = -2.5 + last_lift;
  for (int i = 1; i <= 3000; ++i) {
    const double h = -2.5 + i * step;
    const double lift = refraction_deg(h);
    EXPECT_LT(std::fabs(lift - last_lift), 2 * step) << h;
    EXPECT_GT(h + lift, last_drawn) << h;
    last_lift = lift;
    last_drawn = h + lift;
  }
  EXPECT_NEAR(refraction_deg(-1 - 1e-9), refraction_deg(-1), 1e-8);
  EXPECT_GT(refraction_deg(-1.5), 0.3);
}

} // namespace

namespace {

// The Earth's state between two of its states four days apart: the Sun seen from the
// interpolated Earth stays within five hundredths of an arc second of the full computation, in the
// Earth series' years and outside them, and so does the aberration it gives a star.
class Interpolation : public testing::TestWithParam<double> {};

TEST_P(Interpolation, EarthFourDaysApartWithinFiveHundredthsOfAnArcSecond) {
  constexpr double SPAN = 4.0;
  const double start = year_jd(GetParam());
  const double tt0 = time_scales(start).tt_jd; // the Earth's states are taken in TT
  const StateVector a = earth_heliocentric(tt0), b = earth_heliocentric(tt0 + SPAN);
  const double lat = 52 * DEG, lon = 5 * DEG;
  for (double f = 0.05; f < 1; f += 0.1) {
    const TimeScales t = time_scales(start + SPAN * f);
    const double u = (t.tt_jd - tt0) / SPAN;
    const SkyMoment exact = sky_moment_of(moment_basis(t), lat, lon);
    const SkyMoment near =
        sky_moment_of(moment_basis(t, interpolated_state(a, b, SPAN, u)), lat, lon);
    EXPECT_LT(separation_deg(exact.sun.direction, near.sun.direction) * 3600, 0.05);
    // Venus near the Earth magnifies the Earth's error in its direction.
    EXPECT_LT(separation_deg(exact.planets[1].direction, near.planets[1].direction) * 3600, 0.2);
    const Xyz star = unit_from_ra_dec(5.9, 7.4);
    EXPECT_LT(separation_deg(apparent_star(star, exact.aberration, exact.earth.icrs_to_date),
                             apparent_star(star, near.aberration, near.earth.icrs_to_date)) * 3600,
              0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(Years, Interpolation, testing::Values(1850.3, 1999.6, 2024.1, 2600.8,
                                                              -4000.2, 50000.5),
                         [](const testing::TestParamInfo<double>& p) {
                           const int y = int(p.param);
                           return y < 0 ? "bc_" + std::to_string(-y) : "ad_" + std::to_string(y);
                         });

} // namespace

namespace {

// The Earth between points of the Earth-Moon barycentre's path 32 days apart, taken back from it
// with the Moon of the moment: in the Earth series' years the Sun seen from it stays within five
// thousandths of an arc second of the full computation, Venus (which magnifies the Earth's error
// near it) within two hundredths, a star's aberration within a thousandth.
class BarycentrePath : public testing::TestWithParam<double> {};

TEST_P(BarycentrePath, EarthThirtyTwoDaysApartWithinFiveThousandthsOfAnArcSecond) {
  constexpr double SPAN = 32.0;
  const double tt0 = time_scales(year_jd(GetParam())).tt_jd;
  const auto point = [](double tt) {
    return barycentre_point(earth_moon_barycentre(earth_heliocentric(tt), moon_geocentric_state(tt)),
                            planet_heliocentric(Body::Venus, tt),
                            planet_heliocentric(Body::Jupiter, tt));
  };
  const OrbitPoint a = point(tt0), b = point(tt0 + SPAN);
  const double lat = 52 * DEG, lon = 5 * DEG;
  double sun = 0, venus = 0, star = 0;
  for (double f = 0.025; f < 1; f += 0.05) {
    const TimeScales t = time_scales(year_jd(GetParam()) + SPAN * f);
    const double u = (t.tt_jd - tt0) / SPAN;
    const StateVector moon = moon_geocentric_state(t.tt_jd);
    const SkyMoment exact = sky_moment_of(moment_basis(t), lat, lon);
    const SkyMoment near = sky_moment_of(
        moment_basis(t, earth_from_barycentre(interpolated_orbit(a, b, SPAN, u), moon)), lat, lon);
    sun = std::fmax(sun, separation_deg(exact.sun.direction, near.sun.direction) * 3600);
    venus = std::fmax(venus, separation_deg(exact.planets[1].direction, near.planets[1].direction) * 3600);
    const Xyz s = unit_from_ra_dec(5.9, 7.4);
    star = std::fmax(star, separation_deg(apparent_star(s, exact.aberration, exact.earth.icrs_to_date),
                                          apparent_star(s, near.aberration, near.earth.icrs_to_date)) * 3600);
  }
  EXPECT_LT(sun, 0.005);
  EXPECT_LT(venus, 0.02);
  EXPECT_LT(star, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Years, BarycentrePath, testing::Values(1912.4, 1999.6, 2010.2, 2015.4, 2024.1, 2087.9),
                         [](const testing::TestParamInfo<double>& p) {
                           return "ad_" + std::to_string(int(p.param)) + "_" + std::to_string(int(p.param * 10) % 10);
                         });

} // namespace
