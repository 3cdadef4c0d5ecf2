// The sky drawing pass: star dots by brightness, the screen star table, the horizon and its clip,
// the planets, the Sun's disc and its half degree below the horizon, the pages of a two-page
// display, and extreme settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/astro.h"
#include "astro/constants.h"
#include "fields/status_rows.h"
#include "shared/drawing.h"
#include "shared/records.h"
#include "sky/catalogue.h"
#include "sky/draw.h"
#include "sky/star_field.h"
#include "support/screen.h"
#include "support/sky_settings.h"

namespace {

using astro::PI;

// A session on the given display, waiting in the latitude field before the first drawing.
void start_session(const char* driver_key = "2", const char* display = "vga") {
  ASSERT_EQ(run_main(std::string(driver_key) + "x", display).exit_code, KEYS_RAN_OUT);
}

void set_view(double direction_deg, double height_deg) {
  settings.view_direction = direction_deg;
  settings.view_height = height_deg;
  settings.view_height_rad = deg_to_rad(height_deg);
}

// Zenith distance and azimuth (from north through east) of a direction, degrees, for the frame of
// the current settings.
struct Horizontal {
  double zenith_distance, azimuth;
};
Horizontal horizontal_of(Vec3 v, const ViewFrame& frame) {
  return {rad_to_deg(angle_between(frame.zenith, v)),
          rad_to_deg(std::atan2(vec_dot(v, frame.east), vec_dot(v, frame.north)))};
}

ScreenPoint project_now(Vec3 v, bool below_horizon_allowed) {
  const ViewFrame frame = build_view_frame(current_observer());
  return project_to_screen(frame.horizontal, frame.zenith, frame.view, v, below_horizon_allowed,
                           settings.linear_projection, frame_mapping(), settings.focal_length,
                           settings.view_height_rad);
}

Vec3 sun_now() { return sun_direction(build_view_frame(current_observer()).sidereal_day_count); }

// Steps the clock of 2000 minute by minute until the Sun's zenith distance lies in [low, high).
bool find_sun_at_zenith_distance(double low, double high) {
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 28; ++day)
      for (int minute = 0; minute < 24 * 60; ++minute) {
        set_time(2000, month, day, minute / 60, minute % 60);
        const double zd = horizontal_of(sun_now(), build_view_frame(current_observer())).zenith_distance;
        if (zd >= low && zd < high) return true;
      }
  return false;
}

// The camera aimed straight at the Sun.
void aim_at_sun() {
  const Horizontal h = horizontal_of(sun_now(), build_view_frame(current_observer()));
  set_view(h.azimuth, 90 - h.zenith_distance);
}

// Length of the run of white pixels through (x, y) along its row.
int white_run(int x, int y) {
  if (pixel_at(x, y) != 15) return 0;
  int left = x, right = x;
  while (pixel_at(left - 1, y) == 15) --left;
  while (pixel_at(right + 1, y) == 15) ++right;
  return right - left + 1;
}

int white_column_run(int x, int y) {
  if (pixel_at(x, y) != 15) return 0;
  int top = y, bottom = y;
  while (pixel_at(x, top - 1) == 15) --top;
  while (pixel_at(x, bottom + 1) == 15) ++bottom;
  return bottom - top + 1;
}

TEST(MagnitudeClass, BoundariesOfTheBrightnessClasses) {
  const struct {
    std::int16_t magnitude;
    int code;
  } table[] = {{-143, 15}, {99, 15},  {100, 5}, {279, 5}, {280, 7}, {399, 7},
               {400, 4},   {499, 4},  {500, 8}, {599, 8}, {600, 0}, {32767, 0}};
  for (const auto& row : table) EXPECT_EQ(magnitude_class(row.magnitude), row.code) << row.magnitude;
}

// The looks of the stars, hand-plotted: magnitudes 0.50, 2.00, 3.00, 4.50, 5.50 and 6.50 of the
// drawing in the top row of dots, the lit looks of the lookup (codes 14, 1, 6) and a code that
// is none in the bottom row; one hexadecimal digit a pixel, "." for black.
TEST(StarDot, HandPlottedLooks) {
  start_session();
  const int x0 = 100, y0 = 100;
  const struct {
    int x, y, code;
  } dots[] = {{0, 0, magnitude_class(50)},  {3, 0, magnitude_class(200)}, {6, 0, magnitude_class(300)},
              {8, 0, magnitude_class(450)}, {0, 3, magnitude_class(550)}, {3, 3, magnitude_class(650)},
              {0, 6, 14},                   {3, 6, 1},                    {6, 6, 6},
              {8, 6, 2}};
  for (const auto& d : dots) draw_star_dot(x0 + d.x, y0 + d.y, d.code);
  const char* expected[10] = {
      "FF.55.F.7.", //
      "FF.55.....", //
      "..........", //
      "4.........", //
      "..........", //
      "..........", //
      "EE.E..1...", //
      "EE........", //
      "..........", //
      "..........", //
  };
  for (int r = 0; r < 10; ++r) {
    std::string row;
    for (int c = 0; c < 10; ++c) {
      const int colour = pixel_at(x0 + c, y0 + r);
      row += colour == 0 ? '.' : "0123456789ABCDEF"[colour];
    }
    EXPECT_EQ(row, expected[r]) << "row " << r;
  }
  EXPECT_EQ(count_colour(0, x0 - 5, y0 - 5, x0 + 14, y0 + 14), 400 - 4 - 4 - 1 - 1 - 1 - 4 - 1 - 1);
}

TEST(StarDot, TwoColourDisplayDrawsEveryStarPixelInColourOne) {
  start_session("3", "herc");
  draw_star_dot(100, 100, 5);
  draw_star_dot(200, 100, 8);
  draw_planet_dot(300, 100, 14);
  EXPECT_EQ(pixel_at(101, 101), 1);
  EXPECT_EQ(pixel_at(200, 100), 1);
  EXPECT_EQ(pixel_at(301, 101), 1);
}

TEST(Palette, GreyScaleAndOliveOnSixteenColourDisplays) {
  start_session();
  const pc::RGB63* palette = pc::graphics_view().palette;
  EXPECT_EQ(palette[4].r, 31);
  EXPECT_EQ(palette[4].g, 31);
  EXPECT_EQ(palette[4].b, 31);
  EXPECT_EQ(palette[5].r, 54);
  EXPECT_EQ(palette[5].b, 54);
  EXPECT_EQ(palette[1].r, 40);
  EXPECT_EQ(palette[1].g, 40);
  EXPECT_EQ(palette[1].b, 0);
}

TEST(Palette, TwoColourDisplayKeepsItsPalette) {
  start_session("3", "herc");
  const pc::RGB63* palette = pc::graphics_view().palette;
  EXPECT_FALSE(palette[4].r == 31 && palette[4].g == 31 && palette[4].b == 31);
  EXPECT_FALSE(palette[1].r == 40 && palette[1].g == 40 && palette[1].b == 0);
}

TEST(RadToWholeDegrees, RoundsHalvesAwayFromZeroAndStaysInRange) {
  EXPECT_EQ(rad_to_whole_degrees(PI / 2), 90);
  EXPECT_EQ(rad_to_whole_degrees(deg_to_rad(90.5)), 91);
  EXPECT_EQ(rad_to_whole_degrees(deg_to_rad(90.4)), 90);
  EXPECT_EQ(rad_to_whole_degrees(deg_to_rad(-90.5)), -91);
  EXPECT_EQ(rad_to_whole_degrees(1.0e9), 32767);
  EXPECT_EQ(rad_to_whole_degrees(-1.0e9), -32768);
  EXPECT_EQ(rad_to_whole_degrees(std::nan("")), 0);
}

// The chain from the catalogue to the picture for the star at 6.733 h, -16.667 degrees.
TEST(ScreenStarTable, BrightestStarAtItsKnownPixel) {
  start_session();
  ASSERT_NEAR(StarCatalogue[111].right_ascension, 6.733, 1e-9);
  draw_sky();
  EXPECT_EQ(ScreenStarTable[111].x, 310);
  EXPECT_EQ(ScreenStarTable[111].y, 302);
  EXPECT_EQ(pixel_at(311, 303), 15); // a white block below magnitude 1
  settings.linear_projection = false;
  draw_sky();
  EXPECT_EQ(ScreenStarTable[111].x, 311);
  EXPECT_EQ(ScreenStarTable[111].y, 297);
  settings.linear_projection = true;
  settings.focal_length = 50;
  draw_sky();
  EXPECT_EQ(ScreenStarTable[111].x, OFF_PICTURE);
  EXPECT_EQ(ScreenStarTable[111].y, OFF_PICTURE);
}

// Every entry is either off the picture or strictly inside the frame and lit there; the
// constellation is copied for all of them.
TEST(ScreenStarTable, EveryRecordedStarIsLitWhereTheTableSays) {
  start_session();
  draw_sky();
  int visible = 0;
  for (int i = 1; i <= STAR_COUNT; ++i) {
    const ScreenStarEntry& e = ScreenStarTable[i];
    EXPECT_EQ(e.constellation, StarCatalogue[i].constellation) << i;
    if (e.x == OFF_PICTURE) {
      EXPECT_EQ(e.y, OFF_PICTURE) << i;
      continue;
    }
    ++visible;
    EXPECT_GT(e.x, geometry.frame_left) << i;
    EXPECT_LT(e.x, geometry.frame_right) << i;
    EXPECT_GT(e.y, geometry.frame_top) << i;
    EXPECT_LT(e.y, geometry.frame_bottom) << i;
    EXPECT_NE(pixel_at(static_cast<int>(e.x), static_cast<int>(e.y)), 0) << i;
    EXPECT_EQ(project_star(i).x, e.x) << i;
  }
  EXPECT_GT(visible, 100);
}

TEST(Horizon, DefaultsPutItOnRow420FromX5To634) {
  start_session();
  draw_sky();
  for (int x = 5; x <= 634; ++x) ASSERT_EQ(pixel_at(x, 420), 8) << x;
  EXPECT_NE(pixel_at(4, 420), 8);
  EXPECT_NE(pixel_at(635, 420), 8);
  EXPECT_EQ(count_colour(8), 630);
}

TEST(Horizon, FishEyeHasNoHorizonLine) {
  start_session();
  settings.linear_projection = false;
  draw_sky();
  EXPECT_EQ(count_colour(8, 0, 0, 639, 479), 0);
  EXPECT_GT(count_colour(15), 0);
}

// The lowest row of a planet dot that starts on the horizon line is cut by the viewport.
TEST(Horizon, PlanetDotOnTheLineKeepsOnlyItsUpperRow) {
  start_session();
  settings.show_sun = false;
  set_view(180, 20);
  for (int k = 1; k <= 8; ++k) {
    for (int minute = 0; minute < 10 * 24 * 60; ++minute) {
      set_time(2000, 1, 1 + minute / 1440, minute / 60 % 24, minute % 60);
      set_view(180, 20);
      const ViewFrame frame = build_view_frame(current_observer());
      const Vec3 v = planet_direction(planet_table[k].letter, settings.day, settings.month,
                                      settings.year, settings.hour, settings.minute,
                                      frame.sidereal_day_count);
      const Horizontal h = horizontal_of(v, frame);
      if (h.zenith_distance > 90 || h.zenith_distance < 89) continue;
      set_view(h.azimuth, 20);
      const ScreenPoint p = project_now(v, false);
      const ScreenPoint line = project_now(build_view_frame(current_observer()).horizontal, true);
      if (!p.visible || !line.visible || p.y != line.y) continue;
      draw_sky();
      const int colour = planet_table[k].colour;
      EXPECT_EQ(pixel_at(p.x, p.y), colour);
      EXPECT_EQ(pixel_at(p.x + 1, p.y), colour);
      EXPECT_EQ(pixel_at(p.x, p.y + 1), 0);
      EXPECT_EQ(pixel_at(p.x + 1, p.y + 1), 0);
      EXPECT_EQ(pixel_at(p.x - 1, p.y), 8); // the line itself
      return;
    }
  }
  FAIL() << "no planet found on the horizon row";
}

struct SunCase {
  double low, high; // zenith distance, degrees
  bool drawn;
};

void PrintTo(const SunCase& c, std::ostream* os) {
  *os << "zenith distance " << c.low << " to " << c.high;
}

class SunBelowHorizon : public ::testing::TestWithParam<SunCase> {};

// In fish-eye mode the Sun up to half a degree below the horizon is drawn: its whole-degree
// zenith distance is then still 90.
TEST_P(SunBelowHorizon, DrawnUpToHalfADegreeBelow) {
  const SunCase& c = GetParam();
  start_session();
  settings.linear_projection = false;
  settings.show_planets = false;
  ASSERT_TRUE(find_sun_at_zenith_distance(c.low, c.high));
  const Horizontal h = horizontal_of(sun_now(), build_view_frame(current_observer()));
  set_view(h.azimuth, 0);
  const ScreenPoint p = project_now(sun_now(), true);
  ASSERT_TRUE(p.visible);
  draw_sky();
  EXPECT_EQ(pixel_at(p.x, p.y) == 15, c.drawn) << "zenith distance " << h.zenith_distance;
  EXPECT_EQ(count_colour(15, p.x - 2, p.y - 2, p.x + 2, p.y + 2), c.drawn ? 13 : 0); // a disc of radius 2
}

INSTANTIATE_TEST_SUITE_P(ZenithDistance, SunBelowHorizon,
                         ::testing::Values(SunCase{90.35, 90.45, true},
                                           SunCase{90.55, 90.65, false}));

// In the linear mode the horizon clip cuts the part below the line of a Sun just under it.
TEST(SunBelowHorizon, LinearModeCutsTheDiscAtTheHorizonLine) {
  start_session();
  settings.show_planets = false;
  ASSERT_TRUE(find_sun_at_zenith_distance(90.1, 90.2));
  const Horizontal h = horizontal_of(sun_now(), build_view_frame(current_observer()));
  set_view(h.azimuth, 0);
  settings.focal_length = 1000;
  const ScreenPoint p = project_now(sun_now(), true);
  const ScreenPoint line = project_now(build_view_frame(current_observer()).horizontal, true);
  ASSERT_TRUE(p.visible);
  ASSERT_TRUE(line.visible);
  ASSERT_GT(p.y, line.y);
  draw_sky();
  EXPECT_EQ(count_colour(15, 0, line.y + 1, 639, geometry.frame_bottom), 0);
  EXPECT_EQ(pixel_at(p.x, line.y - 1), 15);
}

struct RadiusCase {
  double focal_length;
  int radius;
  int rows; // of the disc's centre column; cut by the horizon clip when it lies above the bottom
};

void PrintTo(const RadiusCase& c, std::ostream* os) { *os << c.focal_length << " mm"; }

class SunRadius : public ::testing::TestWithParam<RadiusCase> {};

// 0.3 degrees on the film, at least 2 pixels; the size of the focal length counts.
TEST_P(SunRadius, DiscOfTheSunAimedAtTheCentre) {
  const RadiusCase& c = GetParam();
  start_session();
  settings.show_planets = false;
  set_time(2000, 6, 21, 12, 0);
  settings.focal_length = c.focal_length;
  aim_at_sun();
  const ScreenPoint p = project_now(sun_now(), true);
  ASSERT_TRUE(p.visible);
  draw_sky();
  EXPECT_EQ(white_run(p.x, p.y), 2 * c.radius + 1);
  EXPECT_EQ(white_column_run(p.x, p.y), c.rows);
}

INSTANTIATE_TEST_SUITE_P(FocalLengths, SunRadius,
                         ::testing::Values(RadiusCase{12, 2, 5}, RadiusCase{1000, 92, 185},
                                           // Every object and the horizon land on the centre:
                                           // the clip keeps the upper half and the centre row.
                                           RadiusCase{0, 2, 3}, RadiusCase{50, 5, 11},
                                           RadiusCase{-12, 2, 5}, RadiusCase{-1000, 92, 185}));

// A negative focal length once gave the disc a radius that wrapped around in 16 bits, tens of
// thousands of pixels wide, turning the whole picture white.
TEST(SunRadius, NegativeFocalLengthDoesNotWrapTheDisc) {
  start_session();
  settings.show_planets = false;
  set_time(2000, 6, 21, 12, 0);
  settings.focal_length = -99;
  aim_at_sun();
  const ScreenPoint p = project_now(sun_now(), true);
  ASSERT_TRUE(p.visible);
  draw_sky();
  EXPECT_EQ(white_run(p.x, p.y), 21);
  EXPECT_LT(count_colour(15), 21 * 21);
}

// A huge lens gives a disc larger than the screen: clipped, without overflow.
TEST(SunRadius, HugeFocalLengthFillsThePicture) {
  start_session();
  settings.show_planets = false;
  set_time(2000, 6, 21, 12, 0);
  settings.focal_length = 99999;
  aim_at_sun();
  ASSERT_TRUE(project_now(sun_now(), true).visible);
  draw_sky();
  EXPECT_EQ(count_colour(15), geometry.frame_width * geometry.frame_height);
  EXPECT_EQ(screen_text(23, 74, 80), "klaar  ");
}

// Each drawing goes to the page not on view and is shown when complete; both pages carry the rows.
TEST(Pages, TwoPageDisplayAlternatesThePages) {
  ASSERT_EQ(run_main("1x{F1}").exit_code, KEYS_RAN_OUT);
  pc::GraphicsView v = pc::graphics_view();
  EXPECT_EQ(geometry.page_counter, 1);
  EXPECT_EQ(v.visual_page, 1);
  EXPECT_EQ(v.active_page, 1);
  EXPECT_TRUE(area_black(0, 0, 639, 307, 0)); // page 0 still shows the black start picture
  EXPECT_FALSE(area_black(5, 1, 634, 306, 1));
  for (int page = 0; page <= 1; ++page) {
    EXPECT_EQ(screen_text(24, 1, 80, page),
              "kijkrichting   180   kijkhoogte  45    lineaire projectie Y    zon Y  planeten Y")
        << page;
    EXPECT_EQ(screen_text(25, 1, 16, page), "automat stappen ") << page;
  }

  ASSERT_EQ(run_main("1x{F1}{F1}").exit_code, KEYS_RAN_OUT);
  v = pc::graphics_view();
  EXPECT_EQ(geometry.page_counter, 2);
  EXPECT_EQ(v.visual_page, 0);
  EXPECT_EQ(v.active_page, 0);
  EXPECT_FALSE(area_black(5, 1, 634, 306, 0));
  EXPECT_EQ(screen_text(23, 74, 80, 0), "klaar  ");
  // The word drawn on page 1 before the second drawing stays there.
  EXPECT_EQ(screen_text(23, 74, 80, 1), "tekenen");

  ASSERT_EQ(run_main("1x{F1}{F1}{F1}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(geometry.page_counter, 3);
  EXPECT_EQ(pc::graphics_view().visual_page, 1);
}

// On one-page displays only the area above the rows is cleared; the rows stay.
TEST(Pages, OnePageDisplayKeepsTheRowsWhileDrawing) {
  start_session();
  draw_status_word("tekenen", 6);
  put_pixel_clamped(10, 10, 15);
  draw_sky();
  EXPECT_EQ(pixel_at(10, 10), 0);
  EXPECT_EQ(screen_text(23, 74, 80), "klaar  ");
  EXPECT_EQ(screen_text(23, 1, 9), "breedtegr");
  EXPECT_EQ(pc::getcolor(), 2);
  EXPECT_EQ(last_key, key::ShiftTab);
  EXPECT_EQ(current_field, 1);
}

TEST(EmptyPicture, FishEyeLookingDownStillEndsWithKlaar) {
  start_session();
  settings.linear_projection = false;
  settings.show_sun = false;
  settings.show_planets = false;
  set_view(180, -90);
  draw_sky();
  EXPECT_TRUE(area_black(0, 0, 639, cell_top(23) - 1));
  for (int i = 1; i <= STAR_COUNT; ++i) {
    ASSERT_EQ(ScreenStarTable[i].x, OFF_PICTURE) << i;
    ASSERT_EQ(ScreenStarTable[i].y, OFF_PICTURE) << i;
    ASSERT_EQ(ScreenStarTable[i].constellation, StarCatalogue[i].constellation) << i;
  }
  EXPECT_EQ(screen_text(23, 74, 80), "klaar  ");
  EXPECT_EQ(cell_colour(74, 23), 2);
}

struct ExtremeCase {
  const char* name;
  int latitude;
  int year;
  double focal_length, view_height, view_direction;
};

void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }

class ExtremeSettings : public ::testing::TestWithParam<std::tuple<ExtremeCase, bool>> {};

// Values the fields accept draw without a crash, every star lands inside the frame or off the
// picture, and the Sun's disc is no larger than its focal length makes it.
TEST_P(ExtremeSettings, DrawWithoutCrashOrWrongSizedSun) {
  const ExtremeCase& c = std::get<0>(GetParam());
  start_session();
  set_latitude(c.latitude);
  set_time(c.year, 3, 21, 12, 0);
  settings.focal_length = c.focal_length;
  set_view(c.view_direction, c.view_height);
  settings.linear_projection = std::get<1>(GetParam());
  settings.show_sun = false;
  draw_sky();
  const int white_without_sun = count_colour(15);
  settings.show_sun = true;
  draw_sky();
  for (int i = 1; i <= STAR_COUNT; ++i) {
    const ScreenStarEntry& e = ScreenStarTable[i];
    if (e.x == OFF_PICTURE) continue;
    ASSERT_GT(e.x, geometry.frame_left) << i;
    ASSERT_LT(e.x, geometry.frame_right) << i;
    ASSERT_GT(e.y, geometry.frame_top) << i;
    ASSERT_LT(e.y, geometry.frame_bottom) << i;
  }
  const int radius = std::max(
      2, static_cast<int>(std::trunc(deg_to_rad(0.3) * geometry.pixels_per_mm_x *
                                     std::fabs(c.focal_length))) + 1);
  const long long disc_box = (2LL * radius + 1) * (2LL * radius + 1);
  EXPECT_LE(count_colour(15) - white_without_sun, disc_box);
  EXPECT_EQ(screen_text(23, 74, 80), "klaar  ");
  EXPECT_EQ(last_key, key::ShiftTab);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExtremeSettings,
    ::testing::Combine(
        ::testing::Values(ExtremeCase{"latitude999", 999, 2000, 12, 45, 180},
                          ExtremeCase{"latitude_minus99", -99, 2000, 12, 45, 180},
                          ExtremeCase{"year_minus9999", 52, -9999, 12, 45, 180},
                          ExtremeCase{"year99999", 52, 99999, 12, 45, 180},
                          ExtremeCase{"focal0", 52, 2000, 0, 45, 180},
                          ExtremeCase{"focal_minus99", 52, 2000, -99, 45, 180},
                          ExtremeCase{"focal_minus9999", 52, 2000, -9999, 45, 180},
                          ExtremeCase{"focal99999", 52, 2000, 99999, 45, 180},
                          ExtremeCase{"height_minus99", 52, 2000, 12, -99, 180},
                          ExtremeCase{"height999", 52, 2000, 12, 999, 180},
                          ExtremeCase{"direction999", 52, 2000, 12, 45, 999}),
        ::testing::Bool()),
    [](const auto& param_info) {
      return std::string(std::get<0>(param_info.param).name) +
             (std::get<1>(param_info.param) ? "_linear" : "_fisheye");
    });

// The same values typed into the fields reach the drawing.
TEST(ExtremeSettings, TypedIntoTheFields) {
  const ReplayOutcome outcome =
      run_main("2x999{Tab}{Tab}{Tab}99999{Tab}{Tab}{Tab}-99{Tab}999{Tab}-99{F1}");
  EXPECT_EQ(outcome.exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(outcome.bells, 0);
  EXPECT_EQ(settings.latitude, 999);
  EXPECT_EQ(settings.year, 99999);
  EXPECT_DOUBLE_EQ(settings.focal_length, -99);
  EXPECT_DOUBLE_EQ(settings.view_direction, 999);
  EXPECT_DOUBLE_EQ(settings.view_height, -99);
  EXPECT_EQ(screen_text(23, 74, 80), "klaar  ");
}

} // namespace
