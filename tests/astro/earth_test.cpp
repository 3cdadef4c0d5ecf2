// The Earth's rotation and precession and the observer's frame: the reference moment, latitude 52
// on 1 January 2000, the pole of the date far from the reference, and the frame staying a set of
// perpendicular unit vectors for any setting.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>

#include "astro/astro.h"
#include "astro/planets.h"
#include "sky_coordinates.h"

namespace {

using astro_test::DEG;
using astro_test::PI;
using astro_test::ra_dec_of;
using astro_test::RaDec;

void expect_vec_near(Vec3 actual, Vec3 expected, double tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

Observer observer_at(int latitude, int day, int month, std::int32_t year, int hour, int minute,
                     double direction, double height) {
  Observer o = astro_test::default_observer();
  o.latitude_rad = deg_to_rad(latitude);
  o.day = static_cast<std::int16_t>(day);
  o.month = static_cast<std::int16_t>(month);
  o.year = year;
  o.hour = static_cast<std::int16_t>(hour);
  o.minute = static_cast<std::int16_t>(minute);
  o.view_direction_deg = direction;
  o.view_height_deg = height;
  return o;
}

TEST(RadecToVec, PlacesTheHoursOnTheAxes) {
  expect_vec_near(radec_to_vec(0, 0), {0, 1, 0}, 1e-15, "0 h");
  expect_vec_near(radec_to_vec(0, 6), {-1, 0, 0}, 1e-15, "6 h");
  expect_vec_near(radec_to_vec(0, 12), {0, -1, 0}, 1e-15, "12 h");
  expect_vec_near(radec_to_vec(0, 18), {1, 0, 0}, 1e-15, "18 h");
  expect_vec_near(radec_to_vec(PI / 2, 7.3), {0, 0, 1}, 1e-15, "pole");
  const RaDec back = ra_dec_of(radec_to_vec(deg_to_rad(-16.667), 6.733));
  EXPECT_NEAR(back.ra_h, 6.733, 1e-12);
  EXPECT_NEAR(back.dec_deg, -16.667, 1e-12);
}

TEST(SiderealDayCount, CountsSiderealDaysFromTheReferenceMoment) {
  EXPECT_EQ(sidereal_day_count(23, 9, 1999, 0, 0), 0);
  EXPECT_NEAR(sidereal_day_count(1, 1, 2000, 0, 0), 100.27378, 5e-6);
  EXPECT_DOUBLE_EQ(sidereal_day_count(1, 1, 2000, 0, 0), 100 * 366.2563657 / 365.2563657);
  // One sidereal day takes 23.9345 hours of clock time.
  const double per_minute = sidereal_day_count(23, 9, 1999, 0, 1);
  EXPECT_NEAR(1 / per_minute / 60, 23.9345, 5e-5);
  // Before the reference moment the count is negative; it stays unreduced over the whole range.
  EXPECT_LT(sidereal_day_count(22, 9, 1999, 23, 59), 0);
  EXPECT_NEAR(sidereal_day_count(31, 12, 99999, 23, 59),
              (36523885 - 730021 + 1439.0 / 1440) * 366.2563657 / 365.2563657, 1e-6);
}

TEST(SiderealAngle, IsTheFractionOfTheDayAndKeepsItsSign) {
  EXPECT_NEAR(sidereal_angle(100.25), PI / 2, 1e-12);
  EXPECT_NEAR(sidereal_angle(-100.25), -PI / 2, 1e-12);
  EXPECT_EQ(sidereal_angle(0), 0);
  const double far = sidereal_angle(sidereal_day_count(1, 1, -9999, 12, 0));
  EXPECT_GT(far, -2 * PI);
  EXPECT_LT(far, 0);
}

TEST(PrecessionAngle, IsZeroAtTheReferenceAndNegativeBeforeIt) {
  EXPECT_EQ(precession_angle(0), 0);
  EXPECT_LT(precession_angle(days_between(1, 1, 1000, 23, 9, 1999)), 0);
  EXPECT_GT(precession_angle(days_between(1, 1, 3000, 23, 9, 1999)), 0);
  EXPECT_NEAR(precession_angle(4711729), PI, 0.01);
}

TEST(PrecessToCatalogue, LeavesTheReferenceDateAndAFullPeriodUnchanged) {
  const Vec3 v = radec_to_vec(deg_to_rad(40), 3);
  const Vec3 same = precess_to_catalogue(0, v);
  expect_vec_near(same, v, 1e-15, "reference date");
  const std::int32_t period = static_cast<std::int32_t>(std::lround(25800 * 365.242199));
  expect_vec_near(precess_to_catalogue(period, v), v, 1e-6, "full period");
  // The ecliptic pole is the axis of the turn.
  const Vec3 ecliptic_pole = radec_to_vec(deg_to_rad(66.5), 18);
  expect_vec_near(precess_to_catalogue(1234567, ecliptic_pole), ecliptic_pole, 1e-15,
                  "ecliptic pole");
}

struct PoleCase {
  std::int32_t year;
  std::int32_t days;
  double ra_h, dec_deg;
};
void PrintTo(const PoleCase& c, std::ostream* os) { *os << "1 January " << c.year; }


class PoleOfTheDate : public testing::TestWithParam<PoleCase> {};

TEST_P(PoleOfTheDate, Precesses) {
  const PoleCase c = GetParam();
  ASSERT_EQ(days_between(1, 1, c.year, 23, 9, 1999), c.days);
  const RaDec pole = ra_dec_of(precess_to_catalogue(c.days, {0, 0, 1}));
  EXPECT_NEAR(astro_test::ra_difference(pole.ra_h, c.ra_h), 0, 0.005) << c.year;
  EXPECT_NEAR(pole.dec_deg, c.dec_deg, 0.005) << c.year;
}

INSTANTIATE_TEST_SUITE_P(Precession, PoleOfTheDate,
                         testing::Values(PoleCase{2100, 36625, 23.96, 89.44},
                                         PoleCase{14900, 4711729, 18.00, 43.00}));

// The sidereal angle counts the Earth's turn from the vernal equinox of the date. When it has
// turned back by the precession angle, the equinox of the date stands in the zenith of an
// observer on the equator; that equinox has slid back along the fixed ecliptic by the same angle.
// A quarter of a precession period after the reference date, on 1 January 8449.
TEST(ZenithVector, TheEquinoxOfTheDateCulminatesAtSiderealAngleMinusPrecession) {
  const std::int32_t n = days_between(1, 1, 8449, 23, 9, 1999);
  const double p = precession_angle(n);
  ASSERT_NEAR(p, PI / 2, 0.01);
  const Vec3 zenith = zenith_vector(0, -p, 1, 1, 8449);
  expect_vec_near(zenith, precess_to_catalogue(n, {0, 1, 0}), 1e-15, "equinox of the date");
  expect_vec_near(zenith, ecliptic_point(PI - p), 1e-14, "slid back along the ecliptic");
  // Six sidereal hours later the same observer has the equinox on the western horizon.
  const Vec3 later = zenith_vector(0, -p + PI / 2, 1, 1, 8449);
  EXPECT_NEAR(angle_between(later, zenith) * DEG, 90, 1e-9);
}

TEST(BuildViewFrame, AtTheReferenceMomentOnTheEquator) {
  const ViewFrame f = build_view_frame(observer_at(0, 23, 9, 1999, 0, 0, 0, 0));
  EXPECT_EQ(f.sidereal_day_count, 0);
  EXPECT_EQ(f.sidereal_angle, 0);
  expect_vec_near(f.zenith, {0, 1, 0}, 1e-15, "zenith");
  expect_vec_near(f.north, {0, 0, 1}, 1e-15, "north");
  expect_vec_near(f.east, {-1, 0, 0}, 1e-15, "east: 6 h rises in the east");
  expect_vec_near(f.horizontal, f.north, 1e-15, "horizontal");
  expect_vec_near(f.view, f.north, 1e-15, "view");
}

TEST(BuildViewFrame, AtLatitude52OnNewYear2000) {
  const ViewFrame f = build_view_frame(astro_test::default_observer());
  EXPECT_NEAR(f.sidereal_day_count, 100.27378, 5e-6);
  const RaDec zenith = ra_dec_of(f.zenith);
  EXPECT_NEAR(zenith.dec_deg, 52.000, 0.0005);
  EXPECT_NEAR(zenith.ra_h, 6.571, 0.001);
  const RaDec view = ra_dec_of(f.view);
  EXPECT_NEAR(view.dec_deg, 7.000, 0.0005);
  EXPECT_NEAR(vec_dot(f.view, f.east), 0, 1e-15) << "on the meridian";
  // The horizontal direction is the south point.
  EXPECT_NEAR(angle_between(f.horizontal, f.north) * DEG, 180, 1e-6);
  EXPECT_NEAR(angle_between(f.view, f.zenith) * DEG, 45, 1e-9);
  expect_vec_near(vec_cross(f.north, f.zenith), f.east, 1e-15, "east = north x zenith");
}

TEST(BuildViewFrame, ViewHeight90LooksUpAnd180LooksBack) {
  const ViewFrame up = build_view_frame(observer_at(52, 1, 1, 2000, 0, 0, 180, 90));
  expect_vec_near(up.view, up.zenith, 1e-15, "height 90");
  const ViewFrame back = build_view_frame(observer_at(52, 1, 1, 2000, 0, 0, 180, 180));
  expect_vec_near(back.view, {-back.horizontal.x, -back.horizontal.y, -back.horizontal.z}, 1e-15,
                  "height 180");
}

TEST(BuildViewFrame, AtThePolesTheZenithIsThePoleOfTheDate) {
  for (int latitude : {90, -90}) {
    const ViewFrame f = build_view_frame(observer_at(latitude, 1, 1, 14900, 6, 0, 0, 0));
    const Vec3 pole = precess_to_catalogue(4711729, {0, 0, 1});
    const Vec3 expected = latitude > 0 ? pole : Vec3{-pole.x, -pole.y, -pole.z};
    expect_vec_near(f.zenith, expected, 1e-15, latitude > 0 ? "north pole" : "south pole");
    EXPECT_NEAR(vec_dot(f.north, f.north), 1, 1e-15);
    EXPECT_NEAR(vec_dot(f.east, f.east), 1, 1e-15);
    EXPECT_NEAR(vec_dot(f.north, f.zenith), 0, 1e-15);
  }
}

// zenith, north and east are perpendicular unit vectors, east = north x zenith, for any latitude
// (also beyond +-90), date, time, direction and height.
void expect_observer_axes_orthonormal(const ViewFrame& f, const char* what) {
  EXPECT_NEAR(vec_dot(f.zenith, f.zenith), 1, 1e-14) << what;
  EXPECT_NEAR(vec_dot(f.north, f.north), 1, 1e-14) << what;
  EXPECT_NEAR(vec_dot(f.east, f.east), 1, 1e-14) << what;
  EXPECT_NEAR(vec_dot(f.zenith, f.north), 0, 1e-14) << what;
  EXPECT_NEAR(vec_dot(f.zenith, f.east), 0, 1e-14) << what;
  EXPECT_NEAR(vec_dot(f.north, f.east), 0, 1e-14) << what;
  EXPECT_NEAR(vec_dot(vec_cross(f.east, f.north), f.zenith), 1, 1e-14) << what << ": right-handed";
  EXPECT_NEAR(vec_dot(f.view, f.view), 1, 1e-14) << what;
  EXPECT_NEAR(vec_dot(f.horizontal, f.zenith), 0, 1e-14) << what;
}

TEST(BuildViewFrame, ObserverAxesStayPerpendicularUnitVectorsForRandomSettings) {
  std::mt19937 random(52);
  std::uniform_int_distribution<int> latitude(-300, 300), month(1, 12), day(1, 31), hour(0, 23),
      minute(0, 59);
  std::uniform_int_distribution<std::int32_t> year(-9999, 99999);
  std::uniform_real_distribution<double> direction(-720, 720), height(-200, 200);
  for (int i = 0; i < 20000; ++i) {
    const int lat = latitude(random);
    const Observer s = observer_at(lat, day(random), month(random), year(random), hour(random),
                                   minute(random), direction(random), height(random));
    expect_observer_axes_orthonormal(build_view_frame(s), "random observer");
    if (HasFailure()) {
      ADD_FAILURE() << "latitude " << lat << " date " << s.day << "-" << s.month << "-" << s.year
                    << " " << s.hour << ":" << s.minute;
      return;
    }
  }
}

TEST(BuildViewFrame, LatitudesBeyondNinetyKeepTheAxesPerpendicular) {
  for (int latitude : {91, 120, 180, 270, -91, -200, -359}) {
    const ViewFrame f = build_view_frame(observer_at(latitude, 1, 1, 2000, 0, 0, 180, 45));
    expect_observer_axes_orthonormal(f, "beyond 90");
    // The formulas turn on unchanged: latitude 120 is latitude 60 seen from the other side.
    const RaDec zenith = ra_dec_of(f.zenith);
    EXPECT_NEAR(std::sin(zenith.dec_deg / DEG), std::sin(deg_to_rad(latitude)), 1e-3) << latitude;
  }
}

} // namespace
