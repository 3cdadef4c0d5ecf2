// The real sky drawn half-way between two of its four-day nodes, where interpolation strays
// farthest, against the same moment computed in full: the Sun, the Moon, every planet and every
// record's apparent place within a thousandth of a degree, in the present, where the models hand
// over and in far years.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/constants.h"
#include "astro/real_sky_engine.h"
#include "real_sky_fixture.h"
#include "sky/catalogue_j2000.h"

namespace {

using namespace real_sky_test;

constexpr double NODE_DAYS = 4.0;
constexpr double TOLERANCE_DEG = 0.001;

double degrees_between(const real_sky::Xyz& a, const real_sky::Xyz& b) {
  const Vec3 p = real_sky::to_sky_vec(a), q = real_sky::to_sky_vec(b);
  const Vec3 c = vec_cross(p, q);
  return rad_to_deg(std::atan2(std::sqrt(vec_dot(c, c)), vec_dot(p, q)));
}

// Where the settings' moment lies among the nodes: node number and fraction (TT).
double node_position() {
  const double ut = real_sky_ut_julian_date(current_observer());
  return (real_sky::time_scales(ut).tt_jd - astro::J2000_JD) / NODE_DAYS;
}

// The settings moved to the minute nearest half-way between the nodes around the first days of
// the month of the year.
void set_half_way(int year, int month) {
  set_time(year, month, 1, 0, 0);
  const double start = node_position();
  const double target = std::floor(start) + 0.5 + (start - std::floor(start) > 0.5 ? 1 : 0);
  const int minutes = static_cast<int>(std::lround((target - start) * NODE_DAYS * 1440));
  set_time(year, month, 1 + minutes / 1440, (minutes % 1440) / 60, minutes % 60);
}

class HalfWay : public testing::TestWithParam<int> {};

TEST_P(HalfWay, EveryBodyAndStarWithinAThousandthOfADegreeOfTheFullComputation) {
  ASSERT_EQ(run_real_sky("2x").exit_code, KEYS_RAN_OUT);
  set_half_way(GetParam(), 5);
  const double position = node_position();
  ASSERT_NEAR(position - std::floor(position), 0.5, 0.001);
  draw_sky();
  const double lat = settings.latitude_rad, lon = deg_to_rad(real_sky_options.longitude_deg);
  const real_sky::SkyMoment full =
      real_sky::sky_moment(real_sky_ut_julian_date(current_observer()), lat, lon);
  const real_sky::SkyMoment& drawn = real_sky_state.moment;
  EXPECT_LT(std::fabs(rad_to_deg(std::remainder(drawn.local_sidereal_rad - full.local_sidereal_rad,
                                                2 * astro::PI))),
            TOLERANCE_DEG);
  EXPECT_LT(degrees_between(drawn.sun.direction, full.sun.direction), TOLERANCE_DEG);
  EXPECT_LT(degrees_between(drawn.moon.direction, full.moon.direction), TOLERANCE_DEG);
  for (int b = 0; b < real_sky::BODY_COUNT; ++b) {
    if (static_cast<real_sky::Body>(b) == real_sky::Body::EarthMoon) continue;
    EXPECT_LT(degrees_between(drawn.planets[b].direction, full.planets[b].direction), TOLERANCE_DEG)
        << "body " << b;
  }
  double worst = 0;
  for (int i = 1; i <= STAR_COUNT; ++i) {
    const real_sky::Xyz exact = real_sky::apparent_star(
        real_sky::unit_from_ra_dec(StarPlacesJ2000[i].right_ascension_deg / astro::DEGREES_PER_HOUR,
                                  StarPlacesJ2000[i].declination_deg),
        full.aberration, full.earth.icrs_to_date);
    worst = std::fmax(worst, degrees_between(real_sky_state.star_apparent[i], exact));
  }
  EXPECT_LT(worst, TOLERANCE_DEG);
}

INSTANTIATE_TEST_SUITE_P(Years, HalfWay, testing::Values(2027, 2000, 1900, 2100, 2150, -3000, 9000,
                                                         -9999, 99999),
                         [](const testing::TestParamInfo<int>& p) {
                           return (p.param < 0 ? "minus_" : "year_") + std::to_string(std::abs(p.param));
                         });

} // namespace
