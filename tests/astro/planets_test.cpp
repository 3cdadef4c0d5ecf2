// The Sun and the planets: the Sun at the equinoxes and solstices, every planet at the Sun's place
// at its epoch, the inner and outer elongation rules with the case k = 0, and the model's places
// of Jupiter and Mars on 1 January 2000.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "astro/astro.h"
#include "astro/planets.h"
#include "sky_coordinates.h"

// Planet rows print by name in the test listing.
static void PrintTo(const PlanetRow& row, std::ostream* os) { *os << row.name; }

namespace {

using astro_test::DEG;
using astro_test::PI;
using astro_test::ra_dec_of;
using astro_test::RaDec;

constexpr double SIDEREAL_YEAR = 366.2563657; // sidereal days

void expect_ra_dec(Vec3 v, double ra_h, double dec_deg, double ra_tolerance_h,
                   double dec_tolerance_deg, const std::string& what) {
  const RaDec p = ra_dec_of(v);
  EXPECT_NEAR(astro_test::ra_difference(p.ra_h, ra_h), 0, ra_tolerance_h)
      << what << ": right ascension " << p.ra_h;
  EXPECT_NEAR(p.dec_deg, dec_deg, dec_tolerance_deg) << what << ": declination " << p.dec_deg;
}

TEST(SunDirection, StartsAtTheAutumnEquinoxAndTurnsOncePerSiderealYear) {
  const Vec3 v1 = sun_direction(0);
  EXPECT_NEAR(v1.x, 0, 1e-15);
  EXPECT_EQ(v1.y, -1);
  EXPECT_EQ(v1.z, 0);
  expect_ra_dec(sun_direction(SIDEREAL_YEAR / 4), 18, -23.5, 1e-12, 1e-12, "winter solstice");
  expect_ra_dec(sun_direction(SIDEREAL_YEAR / 2), 0, 0, 1e-12, 1e-12, "vernal equinox");
  expect_ra_dec(sun_direction(3 * SIDEREAL_YEAR / 4), 6, 23.5, 1e-12, 1e-12, "summer solstice");
  // Before the reference moment the angle is negative and names the same points.
  expect_ra_dec(sun_direction(-SIDEREAL_YEAR / 4), 6, 23.5, 1e-12, 1e-12, "a quarter year before");
}

struct SunCase {
  std::int16_t day, month;
  std::int32_t year;
  double ra_h, dec_deg;
};
void PrintTo(const SunCase& c, std::ostream* os) {
  *os << c.day << "-" << c.month << "-" << c.year;
}


class SunOnDate : public testing::TestWithParam<SunCase> {};

TEST_P(SunOnDate, StandsAtItsPlace) {
  const SunCase c = GetParam();
  const double sd = sidereal_day_count(c.day, c.month, c.year, 0, 0);
  expect_ra_dec(sun_direction(sd), c.ra_h, c.dec_deg, 0.005, 0.005,
                std::to_string(c.day) + "-" + std::to_string(c.month) + "-" +
                    std::to_string(c.year));
}

INSTANTIATE_TEST_SUITE_P(Solstices, SunOnDate,
                         testing::Values(SunCase{21, 6, 2000, 5.86, 23.49},
                                         SunCase{21, 12, 1999, 17.83, -23.48}));

class PlanetAtEpoch : public testing::TestWithParam<PlanetRow> {};

// At the epoch date, 0:00, the phase is exactly 0 and the planet stands at the Sun's place.
TEST_P(PlanetAtEpoch, StandsAtTheSunsPlace) {
  const PlanetRow p = GetParam();
  const double t = days_since_epoch(p, p.epoch_day, p.epoch_month, p.epoch_year, 0, 0);
  EXPECT_EQ(t, 0) << p.name;
  EXPECT_EQ(synodic_phase(t, p.synodic_period_days), 0) << p.name;
  EXPECT_EQ(elongation(p.mean_distance_au, 0, p.rule), 0) << p.name;
  const double sd = sidereal_day_count(p.epoch_day, p.epoch_month, p.epoch_year, 0, 0);
  const Vec3 planet =
      planet_direction(p.letter, p.epoch_day, p.epoch_month, p.epoch_year, 0, 0, sd);
  const Vec3 sun = sun_direction(sd);
  EXPECT_EQ(planet.x, sun.x) << p.name;
  EXPECT_EQ(planet.y, sun.y) << p.name;
  EXPECT_EQ(planet.z, sun.z) << p.name;
}

INSTANTIATE_TEST_SUITE_P(Elements, PlanetAtEpoch, testing::ValuesIn(PlanetElements),
                         [](const testing::TestParamInfo<PlanetRow>& row) {
                           return std::string(row.param.name);
                         });

TEST(Elongation, InnerPlanetsMoveEastOfTheSunAndOuterPlanetsWest) {
  for (const PlanetRow& p : PlanetElements) {
    const double e = elongation(p.mean_distance_au, 0.1, p.rule);
    if (p.rule == ElongationRule::Inner)
      EXPECT_LT(e, 0) << p.name;
    else
      EXPECT_GT(e, 0) << p.name;
  }
}

TEST(Elongation, OuterRuleAtKZeroIsAQuarterTurn) {
  // A = 1, M = pi: k = cos(pi) + 1 is exactly 0; sin(pi) is a tiny positive number.
  ASSERT_EQ(1 * std::cos(PI) + 1, 0);
  EXPECT_EQ(elongation(1, PI, ElongationRule::Outer), PI / 2);
  EXPECT_EQ(elongation(1, -PI, ElongationRule::Outer), -PI / 2);
  // k < 0 adds half a turn: an outer planet half a synodic period after its epoch stands
  // opposite the Sun.
  EXPECT_NEAR(elongation(5.202, PI, ElongationRule::Outer), PI, 1e-15);
  EXPECT_NEAR(elongation(2, 0.75 * PI, ElongationRule::Outer),
              std::atan(2 * std::sin(0.75 * PI) / (2 * std::cos(0.75 * PI) + 1)) + PI, 1e-15);
}

TEST(Elongation, InnerPlanetsStayWithinTheirGreatestElongation) {
  struct Greatest {
    char letter;
    double degrees;
  };
  for (const Greatest g : {Greatest{'m', 22.77}, Greatest{'v', 46.30}}) {
    const PlanetRow& p = *find_planet_elements(g.letter);
    double greatest = 0;
    for (int i = -20000; i <= 20000; ++i)
      greatest = std::fmax(greatest, std::fabs(elongation(p.mean_distance_au, i * PI / 20000,
                                                          p.rule)));
    EXPECT_NEAR(greatest * DEG, g.degrees, 0.005) << p.name;
    // Half a synodic period after the epoch the planet is in front of the Sun.
    EXPECT_NEAR(elongation(p.mean_distance_au, PI, p.rule), 0, 1e-15) << p.name;
  }
}

TEST(PlanetDirection, JupiterOppositeTheSun19944DaysAfterItsEpoch) {
  const PlanetRow& jupiter = *find_planet_elements('j');
  EXPECT_NEAR(jupiter.synodic_period_days / 2, 199.44, 0.005);
  EXPECT_EQ(days_between(7, 8, 1985, 20, 1, 1985), 199);
  const double sd = sidereal_day_count(7, 8, 1985, 10, 36);
  const Vec3 planet = planet_direction('j', 7, 8, 1985, 10, 36, sd);
  EXPECT_NEAR(angle_between(planet, sun_direction(sd)) * DEG, 180, 0.01);
}

struct PlanetCase {
  char letter;
  double ra_h, dec_deg;
};
void PrintTo(const PlanetCase& c, std::ostream* os) { *os << c.letter; }


class PlanetOnNewYear2000 : public testing::TestWithParam<PlanetCase> {};

TEST_P(PlanetOnNewYear2000, StandsAtTheModelsPlace) {
  const PlanetCase c = GetParam();
  const double sd = sidereal_day_count(1, 1, 2000, 0, 0);
  expect_ra_dec(planet_direction(c.letter, 1, 1, 2000, 0, 0, sd), c.ra_h, c.dec_deg, 0.005, 0.005,
                find_planet_elements(c.letter)->name);
}

INSTANTIATE_TEST_SUITE_P(Model, PlanetOnNewYear2000,
                         testing::Values(PlanetCase{'j', 1.29, 8.17},
                                         PlanetCase{'r', 21.95, -12.56}));

TEST(PlanetDirection, BeforeTheEpochThePhaseIsNegativeAndNamesTheSamePlace) {
  const PlanetRow& mars = *find_planet_elements('r');
  const double t = days_since_epoch(mars, 1, 1, 1900, 6, 0);
  EXPECT_LT(t, 0);
  const double m = synodic_phase(t, mars.synodic_period_days);
  EXPECT_LT(m, 0);
  EXPECT_GT(m, -2 * PI);
  const double e = elongation(mars.mean_distance_au, m, mars.rule);
  const double e_turned = elongation(mars.mean_distance_au, m + 2 * PI, mars.rule);
  EXPECT_NEAR(std::remainder(e - e_turned, 2 * PI), 0, 1e-12);
}

TEST(PlanetDirection, ALetterOutsideTheTableStandsAtTheSun) {
  const double sd = sidereal_day_count(1, 1, 2000, 0, 0);
  const Vec3 v = planet_direction('x', 1, 1, 2000, 0, 0, sd);
  const Vec3 sun = sun_direction(sd);
  EXPECT_EQ(v.x, sun.x);
  EXPECT_EQ(v.y, sun.y);
  EXPECT_EQ(v.z, sun.z);
}

} // namespace
