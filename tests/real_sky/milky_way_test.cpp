// The Milky Way of the real sky: filled inside its brightest contour with that level's dither,
// empty far outside every contour, in both projections and on a two-colour display, and left
// out by its switch.
#include "astro/constants.h"
#include "astro/real_sky_engine.h"
#include "real_sky/real_sky_fixture.h"
#include "sky/milky_way.h"
#include "sky/star_field.h"

namespace {

using namespace real_sky_test;

struct MilkyWayCase {
  const char* name;
  const char* display, *driver_key;
  bool linear;
  int colour, density; // of the brightest level
};
void PrintTo(const MilkyWayCase& c, std::ostream* os) { *os << c.name; }

class MilkyWay : public testing::TestWithParam<MilkyWayCase> {
protected:
  void TearDown() override { reset_real_sky_options(); }
};

// A J2000 place in the frame of date of the last drawing (aberration left out: 20 arc seconds).
Vec3 of_date(double ra_deg, double dec_deg) {
  const real_sky::Xyz v = real_sky::unit_from_ra_dec(ra_deg / astro::DEGREES_PER_HOUR, dec_deg);
  const real_sky::Matrix& m = real_sky_state.moment.earth.icrs_to_date;
  return real_sky::to_sky_vec(real_sky::times(m, v));
}

// The pixels of one colour in the 16 x 16 block (two periods of the dither each way) whose
// top-left corner is the place's pixel, with the camera turned 8 degrees away from the place, so
// that it is not the picture's middle.
int colour_near(double ra_deg, double dec_deg, int colour) {
  draw_sky();
  const Vec3 v = of_date(ra_deg, dec_deg);
  const AltAzDeg h = alt_az_of(v);
  EXPECT_GT(h.altitude, 30) << "the place stands high";
  set_view(h.azimuth + 8, h.altitude - 4, 35);
  draw_sky();
  const ScreenPoint p = project_to_screen(view_frame.horizontal, view_frame.zenith, view_frame.view, v,
                                          false, settings.linear_projection, frame_mapping(),
                                          settings.focal_length, settings.view_height_rad);
  EXPECT_TRUE(p.visible);
  return count_colour(colour, p.x, p.y, p.x + 15, p.y + 15);
}

TEST_P(MilkyWay, BrightestLevelFilledAndTheGalacticPoleEmpty) {
  const MilkyWayCase& c = GetParam();
  ASSERT_EQ(run_real_sky(std::string(c.driver_key) + "x", c.display).exit_code, KEYS_RAN_OUT);
  real_sky_options.limit_tenths = LIMIT_LOWEST_TENTHS; // no star over the block
  settings.show_planets = false;
  settings.show_sun = false;
  settings.linear_projection = c.linear;
  // The Sagittarius star cloud, inside the brightest contour, high over 28 degrees South.
  set_latitude(-28);
  set_time(2026, 7, 1, 23, 0);
  EXPECT_EQ(colour_near(271.5, -27.5, c.colour), 4 * c.density);
  real_sky_options.milky_way = false;
  EXPECT_EQ(colour_near(271.5, -27.5, c.colour), 0) << "switched off";
  real_sky_options.milky_way = true;
  // The north galactic pole, far from every contour, high over 28 degrees North in spring.
  set_latitude(28);
  set_time(2026, 4, 1, 23, 0);
  EXPECT_EQ(colour_near(astro::NORTH_GALACTIC_POLE_RA_DEG, astro::NORTH_GALACTIC_POLE_DEC_DEG, c.colour), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Projections, MilkyWay,
    testing::Values(MilkyWayCase{"linear", "vga", "2", true, MILKY_WAY_COLOUR, MILKY_WAY_DENSITY[4]},
                    MilkyWayCase{"fish_eye", "vga", "2", false, MILKY_WAY_COLOUR, MILKY_WAY_DENSITY[4]},
                    MilkyWayCase{"two_colours", "cga", "3", true, 1, MILKY_WAY_TWO_COLOUR_DENSITY[4]}),
    [](const testing::TestParamInfo<MilkyWayCase>& p) { return std::string(p.param.name); });

// Everything below the horizon is left out, as the stars are.
TEST(MilkyWayHorizon, NothingBelowTheHorizonLine) {
  ASSERT_EQ(run_real_sky("2x").exit_code, KEYS_RAN_OUT);
  settings.show_planets = false;
  settings.show_sun = false;
  set_latitude(-28);
  AltAzDeg h{};
  for (int hour = 14; hour <= 23; ++hour) { // the star cloud rising, 15 to 28 degrees high
    set_time(2026, 7, 1, hour, 0);
    draw_sky();
    h = alt_az_of(of_date(271.5, -27.5));
    if (h.altitude > 15 && h.altitude < 28) break;
  }
  ASSERT_GT(h.altitude, 15);
  set_view(h.azimuth, 5, 24); // the star cloud over a horizon low in the picture
  draw_sky();
  const ScreenPoint horizon = project_to_screen(view_frame.horizontal, view_frame.zenith, view_frame.view,
                                                view_frame.horizontal, true, true, frame_mapping(),
                                                settings.focal_length, settings.view_height_rad);
  ASSERT_TRUE(horizon.visible);
  int above = 0, below = 0;
  for (int y = geometry.frame_top + 1; y < geometry.frame_bottom; ++y)
    for (int x = geometry.frame_left + 1; x < geometry.frame_right; ++x)
      if (pixel_at(x, y) == MILKY_WAY_COLOUR) ++(y < horizon.y ? above : below);
  EXPECT_GT(above, 1000);
  EXPECT_EQ(below, 0);
  reset_real_sky_options();
}

} // namespace
