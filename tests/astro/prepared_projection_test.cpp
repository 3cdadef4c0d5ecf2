// The prepared camera against project_to_screen, to the bit: directions spread over the sky and
// directions crowded around each threshold (the horizon, the hemisphere and the film radius's
// limit), for both lens models, positive, zero and negative focal lengths and views from below the
// horizon to over the zenith.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>

#include "astro/astro.h"
#include "sky_coordinates.h"

namespace {

using astro_test::PI;

struct CameraCase {
  const char* name;
  bool linear;
  double focal_length;
  double view_height_deg;
};
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

Vec3 unit(Vec3 v) {
  const double n = astro_test::length_of(v);
  return {v.x / n, v.y / n, v.z / n};
}

// A unit vector whose dot product with the unit vector `axis` is close to `cos_target`: turned
// from a direction perpendicular to the axis, with a random offset of up to `spread` in the angle
// and a random turn about the axis.
Vec3 near_cosine(Vec3 axis, double cos_target, double spread, std::mt19937_64& random) {
  const Vec3 helper = std::fabs(axis.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  const Vec3 p = unit(vec_cross(axis, helper));
  const Vec3 q = vec_cross(axis, p);
  std::uniform_real_distribution<double> turn(0, 2 * PI), offset(-spread, spread);
  const Vec3 side = turn_toward(p, q, turn(random));
  const double angle = std::acos(std::clamp(cos_target, -1.0, 1.0)) + offset(random);
  return unit(turn_toward(axis, side, angle));
}

class PreparedCamera : public testing::TestWithParam<CameraCase> {
protected:
  void SetUp() override {
    Observer observer = astro_test::default_observer();
    observer.view_height_deg = GetParam().view_height_deg;
    frame = build_view_frame(observer);
    height_rad = deg_to_rad(GetParam().view_height_deg);
    camera = prepare_projection(frame.horizontal, frame.zenith, frame.view, GetParam().linear,
                                astro_test::vga_frame(), GetParam().focal_length, height_rad);
  }
  // Both projections of s, with and without the horizon test, must agree in every field.
  void expect_same(Vec3 s, int& visible) const {
    for (const bool below : {false, true}) {
      const ScreenPoint plain =
          project_to_screen(frame.horizontal, frame.zenith, frame.view, s, below,
                            GetParam().linear, astro_test::vga_frame(), GetParam().focal_length,
                            height_rad);
      const ScreenPoint fast = project_prepared(camera, s, below);
      ASSERT_EQ(fast.visible, plain.visible) << s.x << " " << s.y << " " << s.z << " " << below;
      if (plain.visible) {
        ++visible;
        ASSERT_EQ(fast.x, plain.x);
        ASSERT_EQ(fast.y, plain.y);
      }
    }
  }
  ViewFrame frame{};
  double height_rad = 0;
  PreparedProjection camera{};
};

TEST_P(PreparedCamera, GivesTheSamePixelsOverTheWholeSky) {
  std::mt19937_64 random(23);
  std::normal_distribution<double> n;
  int visible = 0;
  for (int i = 0; i < 20000; ++i) expect_same(unit({n(random), n(random), n(random)}), visible);
  if (GetParam().focal_length >= 0 && GetParam().focal_length < 1000) {
    EXPECT_GT(visible, 0) << "the table must reach the picture";
  }
}

TEST_P(PreparedCamera, GivesTheSamePixelsAroundEveryThreshold) {
  std::mt19937_64 random(2023);
  int visible = 0;
  // The horizon and the hemisphere: dot products around 0, within and just beyond the band.
  for (const double spread : {1e-15, 1e-12, 1e-9, 1e-6}) {
    for (int i = 0; i < 2000; ++i) {
      expect_same(near_cosine(frame.zenith, 0, spread, random), visible);
      expect_same(near_cosine(frame.view, 0, spread, random), visible);
    }
  }
  // The film radius's limit: the angle at which the radius reaches 24 mm, for a positive lens.
  const double f = GetParam().focal_length;
  if (f > 0) {
    const double limit = GetParam().linear ? std::atan(24 / f) : 24 / f;
    if (limit < PI / 2)
      for (const double spread : {1e-15, 1e-12, 1e-9, 1e-7, 1e-5})
        for (int i = 0; i < 2000; ++i)
          expect_same(near_cosine(frame.view, std::cos(limit), spread, random), visible);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lenses, PreparedCamera,
    testing::Values(CameraCase{"linear_12mm", true, 12, 45},
                    CameraCase{"fisheye_12mm", false, 12, 45},
                    CameraCase{"linear_50mm_level", true, 50, 0},
                    CameraCase{"fisheye_20mm_zenith", false, 20, 90},
                    CameraCase{"linear_1mm_over_the_zenith", true, 1, 135},
                    CameraCase{"fisheye_10mm_limit_beyond_the_hemisphere", false, 10, 30},
                    CameraCase{"linear_99999mm", true, 99999, 20},
                    CameraCase{"fisheye_99999mm", false, 99999, 60},
                    CameraCase{"linear_zero", true, 0, 45}, CameraCase{"fisheye_zero", false, 0, 45},
                    CameraCase{"linear_minus_12mm", true, -12, 45},
                    CameraCase{"fisheye_minus_50mm_below_the_horizon", false, -50, -30}),
    [](const testing::TestParamInfo<CameraCase>& p) { return std::string(p.param.name); });

} // namespace
