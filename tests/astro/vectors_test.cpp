// The real functions and vector operations: arc_cos at and beyond its limits, the operand order of
// the cross product, the sense of the turn, and frac keeping its sign.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "astro/astro.h"
#include "sky_coordinates.h"

namespace {

using astro_test::PI;

struct ArcCosCase {
  double x;
  double expected;
};
void PrintTo(const ArcCosCase& c, std::ostream* os) { *os << "x = " << c.x; }


class ArcCos : public testing::TestWithParam<ArcCosCase> {};

TEST_P(ArcCos, GivesTheAngle) {
  const ArcCosCase c = GetParam();
  const double result = arc_cos(c.x);
  EXPECT_FALSE(std::isnan(result)) << c.x;
  EXPECT_NEAR(result, c.expected, 1e-15) << "arc_cos(" << c.x << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ArcCos,
    testing::Values(ArcCosCase{1, 0}, ArcCosCase{1.0000001, 0}, ArcCosCase{1e300, 0},
                    ArcCosCase{0, PI / 2}, ArcCosCase{-0.0, PI / 2}, ArcCosCase{0.5, PI / 3},
                    ArcCosCase{-0.5, 2 * PI / 3}, ArcCosCase{-1, PI},
                    ArcCosCase{-1.0000001, PI}, ArcCosCase{-1e300, PI},
                    ArcCosCase{1e-300, PI / 2}, ArcCosCase{-1e-300, PI / 2},
                    ArcCosCase{0.9999999999999999, std::acos(0.9999999999999999)},
                    ArcCosCase{-0.9999999999999999, std::acos(-0.9999999999999999)}));

TEST(ArcCos, AgreesWithTheLibraryInsideItsRange) {
  for (int i = -1000; i <= 1000; ++i) {
    const double x = i / 1000.0;
    EXPECT_NEAR(arc_cos(x), std::acos(x), 4e-15) << x;
  }
}

TEST(AngleBetween, OfAUnitVectorWithItselfAndItsNegation) {
  const Vec3 v = radec_to_vec(deg_to_rad(-16.667), 6.733);
  EXPECT_EQ(angle_between(v, v), 0);
  EXPECT_EQ(angle_between(v, Vec3{-v.x, -v.y, -v.z}), PI);
}

TEST(VecCross, FollowsTheRightHandedOperandOrder) {
  const Vec3 z = vec_cross({1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(z.x, 0);
  EXPECT_EQ(z.y, 0);
  EXPECT_EQ(z.z, 1);
  const Vec3 a = {0.2, -0.7, 0.4}, b = {-0.5, 0.1, 0.9};
  const Vec3 ab = vec_cross(a, b), ba = vec_cross(b, a);
  EXPECT_EQ(ab.x, -ba.x);
  EXPECT_EQ(ab.y, -ba.y);
  EXPECT_EQ(ab.z, -ba.z);
  EXPECT_DOUBLE_EQ(ab.x, -0.7 * 0.9 - 0.4 * 0.1);
  EXPECT_DOUBLE_EQ(ab.y, 0.4 * -0.5 - 0.2 * 0.9);
  EXPECT_DOUBLE_EQ(ab.z, 0.2 * 0.1 - -0.7 * -0.5);
}

TEST(TurnToward, TurnsFromTheFirstVectorTowardTheSecond) {
  const Vec3 a = {0, 1, 0}, b = {0, 0, 1};
  const Vec3 t0 = turn_toward(a, b, 0);
  EXPECT_EQ(t0.y, 1);
  EXPECT_EQ(t0.z, 0);
  const Vec3 quarter = turn_toward(a, b, PI / 2);
  EXPECT_NEAR(quarter.y, 0, 1e-16);
  EXPECT_EQ(quarter.z, 1);
  const Vec3 half = turn_toward_deg(a, b, 180);
  EXPECT_EQ(half.y, -1);
  EXPECT_NEAR(half.z, 0, 1e-15);
  const Vec3 thirty = turn_toward_deg(a, b, 30);
  EXPECT_NEAR(thirty.y, std::sqrt(3.0) / 2, 1e-15);
  EXPECT_NEAR(thirty.z, 0.5, 1e-15);
}

TEST(DegToRad, Converts) {
  EXPECT_EQ(deg_to_rad(180), PI);
  EXPECT_EQ(deg_to_rad(-90), -PI / 2);
  EXPECT_EQ(deg_to_rad(0), 0);
}

TEST(Frac, KeepsTheSignOfItsArgument) {
  EXPECT_EQ(frac(1.25), 0.25);
  EXPECT_EQ(frac(-1.25), -0.25);
  EXPECT_EQ(frac(-0.75), -0.75);
  EXPECT_EQ(frac(3), 0);
  EXPECT_NEAR(frac(36523885.75), 0.75, 1e-8);
}

} // namespace
