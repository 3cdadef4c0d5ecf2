// The camera on the 640 x 480 photo frame: film radius, the horizon, hemisphere and radius tests,
// rounding halves to even, the strict frame lines, the whole chain from catalogue coordinates,
// and far objects of a negative lens.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "astro/astro.h"
#include "sky_coordinates.h"

namespace {

using astro_test::PI;

// The default view (latitude 52, 1 January 2000 0:00, south, 45 degrees high) and the camera's own
// axes: U 90 degrees above the line of sight, R to its right.
class Projection : public testing::Test {
protected:
  ViewFrame frame = build_view_frame(astro_test::default_observer());
  Vec3 up = turn_toward(frame.horizontal, frame.zenith, deg_to_rad(45) + PI / 2);
  Vec3 right = vec_cross(frame.view, up);

  ScreenPoint project(Vec3 s, bool linear = true, double focal_length = 12,
                      bool below_horizon_allowed = false) const {
    return project_to_screen(frame.horizontal, frame.zenith, frame.view, s, below_horizon_allowed,
                             linear, astro_test::vga_frame(), focal_length, deg_to_rad(45));
  }
  Vec3 to_right(double degrees) const { return turn_toward_deg(frame.view, right, degrees); }
  Vec3 to_up(double degrees) const { return turn_toward_deg(frame.view, up, degrees); }
};

struct FilmCase {
  const char* name;
  double right_deg, up_deg; // turned from the line of sight toward R, then toward U
  bool linear;
  double focal_length;
  bool visible;
  int x, y;
};
void PrintTo(const FilmCase& c, std::ostream* os) { *os << c.name; }


class ProjectionCases : public Projection, public testing::WithParamInterface<FilmCase> {};

TEST_P(ProjectionCases, LandsOnThePixel) {
  const FilmCase c = GetParam();
  const Vec3 s = c.up_deg != 0 ? to_up(c.up_deg) : to_right(c.right_deg);
  const ScreenPoint p = project(s, c.linear, c.focal_length);
  ASSERT_EQ(p.visible, c.visible) << c.name << " at " << p.x << ", " << p.y;
  if (c.visible) {
    EXPECT_EQ(p.x, c.x) << c.name;
    EXPECT_EQ(p.y, c.y) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Vga640x480, ProjectionCases,
    testing::Values(
        // r = 0: 319.5 and 210.5 both round to the even neighbour.
        FilmCase{"on_the_line_of_sight", 0, 0, true, 12, true, 320, 210},
        FilmCase{"on_the_line_of_sight_fish_eye", 0, 0, false, 12, true, 320, 210},
        // r = 12 tan 10 = 2.1159 mm; fish-eye r = 2.0944 mm.
        FilmCase{"ten_degrees_right", 10, 0, true, 12, true, 356, 210},
        FilmCase{"ten_degrees_right_fish_eye", 10, 0, false, 12, true, 356, 210},
        FilmCase{"ten_degrees_up", 0, 10, true, 12, true, 320, 174},
        FilmCase{"ten_degrees_left", -10, 0, true, 12, true, 283, 210},
        // r = 12 mm: the zenith just inside the top frame line y = 0.
        FilmCase{"forty_five_degrees_up", 0, 45, true, 12, true, 320, 1},
        // r = 23.55 mm passes the radius test, but x = 731 lies beyond the frame.
        FilmCase{"sixty_three_degrees_right", 63, 0, true, 12, false, 0, 0},
        FilmCase{"sixty_four_degrees_right", 64, 0, true, 12, false, 0, 0},
        // Fish-eye 60 degrees: r = 12 pi / 3 = 12.566 mm.
        FilmCase{"sixty_degrees_right_fish_eye", 60, 0, false, 12, true, 539, 210},
        // The hemisphere test: never more than the half-sky around the line of sight, even
        // where a short fish-eye lens would still put the object on the film.
        FilmCase{"eighty_nine_degrees_right_fish_eye_5mm", 89, 0, false, 5, true, 455, 210},
        FilmCase{"ninety_degrees_right_fish_eye_5mm", 90, 0, false, 5, false, 0, 0},
        FilmCase{"hundred_degrees_right_fish_eye_5mm", 100, 0, false, 5, false, 0, 0},
        FilmCase{"ninety_degrees_right", 90, 0, true, 12, false, 0, 0},
        // f = 0: every object that passes the tests lands on the centre pixel.
        FilmCase{"focal_length_zero", 40, 0, true, 0, true, 320, 210},
        FilmCase{"focal_length_zero_fish_eye", 80, 0, false, 0, true, 320, 210},
        // A negative lens turns the picture by 180 degrees about the film centre.
        FilmCase{"negative_lens_ten_degrees_right", 10, 0, true, -12, true, 283, 210},
        FilmCase{"negative_lens_ten_degrees_up", 0, 10, true, -12, true, 320, 247}),
    [](const testing::TestParamInfo<FilmCase>& case_info) { return std::string(case_info.param.name); });

TEST(ProjectionHorizon, BelowTheHorizonOnlyWhenTheCallerAllowsIt) {
  // Looking south 10 degrees high: an object 15 degrees below the line of sight stands 5 degrees
  // below the horizon, well inside the picture.
  Observer s = astro_test::default_observer();
  s.view_height_deg = 10;
  const double view_height_rad = deg_to_rad(10);
  const ViewFrame f = build_view_frame(s);
  const Vec3 up = turn_toward(f.horizontal, f.zenith, view_height_rad + PI / 2);
  const Vec3 below = turn_toward_deg(f.view, up, -15);
  const auto project = [&](bool allowed) {
    return project_to_screen(f.horizontal, f.zenith, f.view, below, allowed, true,
                             astro_test::vga_frame(), 12, view_height_rad);
  };
  EXPECT_FALSE(project(false).visible);
  const ScreenPoint sun = project(true);
  EXPECT_TRUE(sun.visible);
  EXPECT_EQ(sun.x, 320);
  EXPECT_EQ(sun.y, 267); // 210.5 + 419/24 x 12 tan 15
}

TEST_F(Projection, TheHorizontalPointLandsOnTheBottomRow) {
  const ScreenPoint p = project(frame.horizontal, true, 12, true);
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(p.x, 320);
  EXPECT_EQ(p.y, 420);
}

// The frame lines themselves are not part of the picture: a point on frame_left, frame_right,
// frame_top or frame_bottom is not visible; one pixel inside is.
TEST_F(Projection, FrameTestsAreStrict) {
  const double ppx = 629.0 / 36, ppy = -419.0 / 24;
  struct Edge {
    const char* name;
    double u_mm, w_mm; // wanted film position: right, down
    bool visible;
  };
  const Edge edges[] = {
      {"on frame_left", (4 - 319.5) / ppx, 0, false},   {"inside frame_left", (5 - 319.5) / ppx, 0, true},
      {"on frame_right", (635 - 319.5) / ppx, 0, false}, {"inside frame_right", (634 - 319.5) / ppx, 0, true},
      {"on frame_top", 0, (210.5 - 0) / ppy, false},     {"inside frame_top", 0, (210.5 - 1) / ppy, true},
      {"on frame_bottom", 0, (210.5 - 421) / ppy, false}, {"inside frame_bottom", 0, (210.5 - 420) / ppy, true},
  };
  for (const Edge& e : edges) {
    // The direction whose film position is (u, w): at angle atan(r / f) from the line of sight,
    // toward the right for u and upward for -w. The horizon does not hide it (Sun rules).
    const double r = std::hypot(e.u_mm, e.w_mm);
    const double alpha = std::atan(r / 12);
    const Vec3 toward = e.u_mm != 0 ? (e.u_mm > 0 ? right : Vec3{-right.x, -right.y, -right.z})
                                    : (e.w_mm < 0 ? up : Vec3{-up.x, -up.y, -up.z});
    const ScreenPoint p = project(turn_toward(frame.view, toward, alpha), true, 12, true);
    EXPECT_EQ(p.visible, e.visible) << e.name << " at " << p.x << ", " << p.y;
  }
}

struct ChainCase {
  const char* name;
  bool linear;
  double focal_length;
  bool visible;
  int x, y;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }


class WholeChain : public testing::TestWithParam<ChainCase> {};

// Latitude 52, 1 January 2000 0:00, south, 45 degrees high; the star at 6.733 h, -16.667 degrees
// stands 23.79 degrees from the line of sight and 68.70 degrees from the zenith.
TEST_P(WholeChain, ProjectsTheCatalogueStar) {
  const ChainCase c = GetParam();
  const ViewFrame f = build_view_frame(astro_test::default_observer());
  const Vec3 star = radec_to_vec(deg_to_rad(-16.667), 6.733);
  EXPECT_NEAR(rad_to_deg(angle_between(star, f.view)), 23.79, 0.005);
  EXPECT_NEAR(rad_to_deg(angle_between(star, f.zenith)), 68.70, 0.005);
  const ScreenPoint p = project_to_screen(f.horizontal, f.zenith, f.view, star, false,
                                          c.linear, astro_test::vga_frame(), c.focal_length,
                                          deg_to_rad(45));
  ASSERT_EQ(p.visible, c.visible) << c.name;
  if (c.visible) {
    EXPECT_EQ(p.x, c.x) << c.name;
    EXPECT_EQ(p.y, c.y) << c.name;
  } else {
    EXPECT_EQ(p.y, 593) << c.name << ": below the frame";
  }
}

INSTANTIATE_TEST_SUITE_P(Vga640x480, WholeChain,
                         testing::Values(ChainCase{"linear_12mm", true, 12, true, 310, 302},
                                         ChainCase{"fish_eye_12mm", false, 12, true, 311, 297},
                                         ChainCase{"linear_50mm", true, 50, false, 0, 0}),
                         [](const testing::TestParamInfo<ChainCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

// With a negative lens the radius test does not limit the film radius, and objects far from the
// line of sight land tens of thousands of pixels away. Such a position is off the picture; it must
// never wrap around the 16-bit range back onto the picture.
TEST_F(Projection, NegativeLensFarObjectDoesNotWrapOntoThePicture) {
  // Left of the line of sight at the angle whose film position is x = 65856 = 65536 + 320.
  const double u_mm = (65856 - 319.5) / (629.0 / 36);
  const double alpha = std::atan(u_mm / 99);
  const ScreenPoint wrapped = project(to_right(-rad_to_deg(alpha)), true, -99);
  EXPECT_FALSE(wrapped.visible) << "at " << wrapped.x << ", " << wrapped.y;
  // An object 89 degrees from the line of sight, in four directions around it.
  for (double around : {0.0, 90.0, 180.0, 270.0, 33.0}) {
    const Vec3 toward = turn_toward_deg(right, up, around);
    const ScreenPoint p = project(turn_toward_deg(frame.view, toward, 89), true, -99, true);
    EXPECT_FALSE(p.visible) << around << " degrees around: " << p.x << ", " << p.y;
  }
}

TEST_F(Projection, NonFiniteFocalLengthIsNotVisible) {
  EXPECT_FALSE(project(to_right(10), true, INFINITY).visible);
  EXPECT_FALSE(project(to_right(10), true, -INFINITY).visible);
  EXPECT_FALSE(project(to_right(10), false, NAN).visible);
}

} // namespace
