// The real sky's drawing: the eclipse of 1999, the Moon's phases and lit side, two-colour
// displays, the switches, the lookup on the same places, far years, and the default sky left as
// it was.
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "astro/real_sky_engine.h"
#include "platform/render.h"
#include "support/golden.h"
#include "real_sky/real_sky_fixture.h"

namespace {

using namespace real_sky_test;

class RealSkyDrawing : public real_sky_test::InUtc {};

double separation_deg(Vec3 a, Vec3 b) { return rad_to_deg(angle_between(a, b)); }

// The minute of 11 August 1999 (UT, 9:50..10:50) at which the Moon stands nearest the Sun for
// the observer, from the real sky itself.
int closest_minute(int latitude, double longitude) {
  real_sky_options.longitude_deg = longitude;
  set_latitude(latitude);
  double best = 1e9;
  int best_minute = 0;
  for (int m = 9 * 60 + 50; m <= 10 * 60 + 50; ++m) {
    set_time(1999, 8, 11, m / 60, m % 60); // at longitude 0 local mean time is UT
    prepare_real_sky(current_observer());
    const double d = separation_deg(real_sky_state.moon.drawn, real_sky_state.sun.drawn);
    if (d < best) best = d, best_minute = m;
  }
  return best_minute;
}

TEST_F(RealSkyDrawing, EclipseOf1999TheDarkMoonCoversTheSun) {
  ASSERT_EQ(run_real_sky("2x", "vga", "1999-08-11T10:20", "0").exit_code, KEYS_RAN_OUT);
  const int minute = closest_minute(50, 0);
  EXPECT_NEAR(minute, 10 * 60 + 20, 10) << "totality in northern France about 10:20 UT";
  set_time(1999, 8, 11, minute / 60, minute % 60);
  draw_sky();
  aim_and_draw(real_sky_state.sun.drawn, 500);
  ASSERT_TRUE(drawn_objects.sun.drawn);
  ASSERT_TRUE(drawn_objects.moon.drawn);
  EXPECT_LE(std::abs(drawn_objects.moon.x - drawn_objects.sun.x), 2);
  EXPECT_LE(std::abs(drawn_objects.moon.y - drawn_objects.sun.y), 2);
  // A disc of radius 46 on this lens: the new Moon's dark grey lies over nearly all of the white.
  const int dark = count_colour(8), white = count_colour(15);
  EXPECT_GT(dark, 5000);
  EXPECT_LT(white, dark / 20);
  EXPECT_LT(real_sky_state.moon.illuminated_fraction, 0.001);
}

// The UT minute of a day (from first to last) at which the Moon stands nearest the Sun for an
// observer, from the real sky itself; the settings are left at that minute.
int closest_ut_minute(int year, int month, int day, int first, int last, int latitude,
                      double longitude) {
  real_sky_options.longitude_deg = longitude;
  set_latitude(latitude);
  const auto set_ut = [&](int ut_minute) {
    const int local = ut_minute + static_cast<int>(std::lround(longitude * 4));
    const int wrapped = ((local % 1440) + 1440) % 1440;
    set_time(year, month, day + (local < 0 ? -1 : local >= 1440 ? 1 : 0), wrapped / 60,
             wrapped % 60);
  };
  double best = 1e9;
  int best_minute = first;
  for (int m = first; m <= last; ++m) {
    set_ut(m);
    prepare_real_sky(current_observer());
    const double d = separation_deg(real_sky_state.moon.drawn, real_sky_state.sun.drawn);
    if (d < best) best = d, best_minute = m;
  }
  set_ut(best_minute);
  return best_minute;
}

// The pixels of a colour within r pixels of the Sun's centre (the picture's names lie outside).
int colour_within(int r, int colour) {
  int n = 0;
  for (int y = drawn_objects.sun.y - r; y <= drawn_objects.sun.y + r; ++y)
    for (int x = drawn_objects.sun.x - r; x <= drawn_objects.sun.x + r; ++x)
      if (std::hypot(x - drawn_objects.sun.x, y - drawn_objects.sun.y) <= r && pixel_at(x, y) == colour) ++n;
  return n;
}
int white_within(int r) { return colour_within(r, 15); }

// From the Moon's centre outward along a row or a column: the colours met, each once per run.
std::string colours_outward(int dx, int dy, int steps) {
  std::string runs;
  for (int i = 0; i <= steps; ++i) {
    const int c = pixel_at(drawn_objects.moon.x + i * dx, drawn_objects.moon.y + i * dy);
    const char k = c == 15 ? 'W' : c == 8 ? 'D' : c == 7 ? 'L' : c == 0 ? '.' : '?';
    if (runs.empty() || runs.back() != k) runs += k;
  }
  return runs;
}

// The annular eclipse of 10 June 2021 from Ellesmere Island (81 N, 67 W), near its greatest
// (about 10:41 UT), on a 1000 mm lens: the Moon, smaller than the Sun, leaves a ring of the Sun
// all round its dark disc.
TEST_F(RealSkyDrawing, AnnularEclipseOf2021ShowsARingOfTheSun) {
  ASSERT_EQ(run_real_sky("2x", "vga", "2021-06-10T06:00", "-67").exit_code, KEYS_RAN_OUT);
  const int minute = closest_ut_minute(2021, 6, 10, 10 * 60, 11 * 60 + 20, 81, -67);
  EXPECT_NEAR(minute, 10 * 60 + 41, 15);
  draw_sky();
  aim_and_draw(real_sky_state.sun.drawn, 1000);
  ASSERT_TRUE(drawn_objects.sun.drawn && drawn_objects.moon.drawn);
  // The ratio of the diameters at the greatest eclipse, as published: 0.9435.
  EXPECT_NEAR(drawn_objects.moon.diameter_deg / drawn_objects.sun.diameter_deg, 0.9435, 0.002);
  EXPECT_GT(drawn_objects.sun.radius, drawn_objects.moon.radius + 2);
  // Up, down and left: dark Moon, then the Sun's white, then the black sky; to the right, where
  // the Moon's name stands two pixels from its disc, the dark Moon and then the Sun's white.
  for (const auto& [dx, dy] : {std::pair{-1, 0}, {0, 1}, {0, -1}})
    EXPECT_EQ(colours_outward(dx, dy, drawn_objects.sun.radius + 10), "DW.") << dx << "," << dy;
  EXPECT_EQ(colours_outward(1, 0, drawn_objects.moon.radius + 2), "DW");
  EXPECT_TRUE(matches_golden("real_sky_eclipse_annular_2021.png", pc::render_screen()));
}

// The same eclipse from London (51.5 N, 0), about 10:10 UT: a partial one, the dark Moon a bite
// out of the Sun's edge, the Sun's centre still white.
TEST_F(RealSkyDrawing, PartialEclipseOf2021BitesTheSunsEdge) {
  ASSERT_EQ(run_real_sky("2x", "vga", "2021-06-10T06:00", "0").exit_code, KEYS_RAN_OUT);
  const int minute = closest_ut_minute(2021, 6, 10, 9 * 60, 11 * 60 + 30, 51, 0);
  EXPECT_NEAR(minute, 10 * 60 + 10, 15);
  draw_sky();
  aim_and_draw(real_sky_state.sun.drawn, 1000);
  ASSERT_TRUE(drawn_objects.sun.drawn && drawn_objects.moon.drawn);
  EXPECT_EQ(pixel_at(drawn_objects.sun.x, drawn_objects.sun.y), 15);
  // Within the Sun's disc: the bite dark grey, the rest white.
  const int dark = colour_within(drawn_objects.sun.radius - 1, 8);
  const int white = colour_within(drawn_objects.sun.radius - 1, 15);
  EXPECT_GT(dark, 1000) << "the bite";
  EXPECT_GT(white, 2 * dark) << "most of the Sun is left";
  const double apart = std::hypot(drawn_objects.moon.x - drawn_objects.sun.x,
                                  drawn_objects.moon.y - drawn_objects.sun.y);
  EXPECT_GT(apart, drawn_objects.sun.radius);
  EXPECT_LT(apart, drawn_objects.sun.radius + drawn_objects.moon.radius);
  EXPECT_TRUE(matches_golden("real_sky_eclipse_partial_2021.png", pc::render_screen()));
}

// The total eclipse of 1999 near its greatest (45 N, 24.3 E, about 11:03 UT) on a 1000 mm lens:
// the Moon, 3 % larger than the Sun, covers it whole; not one white pixel is left.
TEST_F(RealSkyDrawing, TotalEclipseOf1999LeavesNoSun) {
  ASSERT_EQ(run_real_sky("2x", "vga", "1999-08-11T12:00", "24.3").exit_code, KEYS_RAN_OUT);
  const int minute = closest_ut_minute(1999, 8, 11, 10 * 60 + 30, 11 * 60 + 30, 45, 24.3);
  EXPECT_NEAR(minute, 11 * 60 + 3, 5);
  draw_sky();
  aim_and_draw(real_sky_state.sun.drawn, 1000);
  ASSERT_TRUE(drawn_objects.sun.drawn && drawn_objects.moon.drawn);
  // The ratio of the diameters at the greatest eclipse, as published: 1.0286.
  EXPECT_NEAR(drawn_objects.moon.diameter_deg / drawn_objects.sun.diameter_deg, 1.0286, 0.002);
  EXPECT_EQ(white_within(drawn_objects.sun.radius), 0);
  EXPECT_GT(count_colour(8), 10000);
  EXPECT_TRUE(matches_golden("real_sky_eclipse_total_1999.png", pc::render_screen()));
}

TEST_F(RealSkyDrawing, MoonFollowsThePlanetsSwitchAndTheSunItsOwn) {
  ASSERT_EQ(run_real_sky("2x", "vga", "1999-08-11T10:20", "0").exit_code, KEYS_RAN_OUT);
  set_latitude(50);
  set_time(1999, 8, 11, 10, 20);
  draw_sky();
  aim_and_draw(real_sky_state.sun.drawn, 100);
  EXPECT_TRUE(drawn_objects.moon.drawn && drawn_objects.sun.drawn);
  const DrawnObject sun = drawn_objects.sun;
  const auto white_at_sun = [&] {
    int n = 0;
    for (int y = sun.y - 12; y <= sun.y + 12; ++y)
      for (int x = sun.x - 12; x <= sun.x + 12; ++x) n += pixel_at(x, y) == 15;
    return n;
  };
  settings.show_planets = false;
  real_sky_options.limit_tenths = 59; // no star in the faint stars' dark grey, the Moon's dark part
  draw_sky();
  EXPECT_FALSE(drawn_objects.moon.drawn);
  EXPECT_TRUE(drawn_objects.sun.drawn);
  EXPECT_EQ(count_colour(8), 0) << "no Moon without the planets";
  settings.show_planets = true;
  settings.show_sun = false;
  draw_sky();
  EXPECT_TRUE(drawn_objects.moon.drawn);
  EXPECT_FALSE(drawn_objects.sun.drawn);
  EXPECT_EQ(white_at_sun(), 0) << "no Sun with its switch off";
}

// The moments of January 2024's phases (UT) and the part of the disc that is lit.
struct PhaseCase {
  const char* name;
  int day, hour, minute;
  double lit_fraction;
};
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class MoonPhase : public RealSkyDrawing, public testing::WithParamInterface<PhaseCase> {};

// Puts the observer where the Moon stands high at that moment and draws it with a long lens.
void draw_moon_high(const PhaseCase& c) {
  set_latitude(10);
  set_time(2024, 1, c.day, c.hour, c.minute);
  for (int lon = -180; lon < 180; lon += 15) {
    real_sky_options.longitude_deg = lon;
    // The same UT at every longitude: the local mean time moves with it.
    const int local = c.hour * 60 + c.minute + lon * 4;
    const int wrapped = ((local % 1440) + 1440) % 1440;
    const int day = c.day + (local < 0 ? -1 : local >= 1440 ? 1 : 0);
    set_time(2024, 1, day, wrapped / 60, wrapped % 60);
    view_frame = prepare_real_sky(current_observer());
    if (alt_az_of(real_sky_state.moon.drawn).altitude > 40) break;
  }
  draw_sky();
  aim_and_draw(real_sky_state.moon.drawn, 400);
}

TEST_P(MoonPhase, LitPartAndItsSideTowardTheSun) {
  const PhaseCase c = GetParam();
  ASSERT_EQ(run_real_sky("2x").exit_code, KEYS_RAN_OUT);
  draw_moon_high(c);
  ASSERT_TRUE(drawn_objects.moon.drawn);
  EXPECT_NEAR(real_sky_state.moon.illuminated_fraction, c.lit_fraction, 0.03);
  const int lit = count_colour(7), dark = count_colour(8);
  ASSERT_GT(lit + dark, 1000);
  EXPECT_NEAR(double(lit) / (lit + dark), c.lit_fraction, 0.06);
  if (c.lit_fraction > 0.1 && c.lit_fraction < 0.9) {
    // The lit part's centre lies from the disc's centre toward the Sun, as the projection puts a
    // point a little way from the Moon toward the Sun.
    double sx = 0, sy = 0;
    for (int y = 1; y < geometry.frame_bottom; ++y)
      for (int x = geometry.frame_left + 1; x < geometry.frame_right; ++x)
        if (pixel_at(x, y) == 7) sx += x - drawn_objects.moon.x, sy += y - drawn_objects.moon.y;
    const Vec3 m = real_sky_state.moon.drawn, s = real_sky_state.sun.drawn;
    const double k = vec_dot(s, m);
    const Vec3 t = {s.x - k * m.x, s.y - k * m.y, s.z - k * m.z};
    const double tl = std::sqrt(vec_dot(t, t));
    const Vec3 toward = turn_toward(m, {t.x / tl, t.y / tl, t.z / tl}, deg_to_rad(0.1));
    const ScreenPoint p = project_to_screen(view_frame.horizontal, view_frame.zenith,
                                            view_frame.view, toward, true, true, frame_mapping(),
                                            settings.focal_length, settings.view_height_rad);
    ASSERT_TRUE(p.visible);
    const double ex = p.x - drawn_objects.moon.x, ey = p.y - drawn_objects.moon.y;
    const double cosine = (sx * ex + sy * ey) / (std::hypot(sx, sy) * std::hypot(ex, ey));
    EXPECT_GT(cosine, 0.95);
  }
}

INSTANTIATE_TEST_SUITE_P(January2024, MoonPhase,
                         testing::Values(PhaseCase{"last_quarter", 4, 3, 30, 0.5},
                                         PhaseCase{"new", 11, 11, 57, 0.0},
                                         PhaseCase{"first_quarter", 18, 3, 53, 0.5},
                                         PhaseCase{"full", 25, 17, 54, 1.0}),
                         [](const testing::TestParamInfo<PhaseCase>& p) {
                           return std::string(p.param.name);
                         });

// True sizes against the lens: on 1000 mm (17.47 pixels a millimetre) the Sun's disc of 10 June
// 2021 (0.5249 degrees across, at 1.0154 au) has radius 80 by the disc's rule; on 12 mm both discs keep the
// smallest radius, 3 (7 pixels across), and the quarter Moon shows lit and dark parts there.
TEST_F(RealSkyDrawing, TrueDiscSizesAndTheSmallestDisc) {
  ASSERT_EQ(run_real_sky("2x", "vga", "2021-06-10T06:00", "0").exit_code, KEYS_RAN_OUT);
  set_latitude(51);
  set_time(2021, 6, 10, 10, 10);
  draw_sky();
  aim_and_draw(real_sky_state.sun.drawn, 1000);
  EXPECT_NEAR(drawn_objects.sun.diameter_deg, 0.5249, 0.0003);
  const double expected_px = deg_to_rad(drawn_objects.sun.diameter_deg / 2) * 629.0 / 36 * 1000;
  EXPECT_EQ(drawn_objects.sun.radius, std::lround(expected_px - 0.5));
  aim_and_draw(real_sky_state.sun.drawn, 12);
  EXPECT_EQ(drawn_objects.sun.radius, 3);
  EXPECT_EQ(drawn_objects.moon.radius, 3);

  draw_moon_high(PhaseCase{"first_quarter", 18, 3, 53, 0.5});
  aim_and_draw(real_sky_state.moon.drawn, 12);
  ASSERT_TRUE(drawn_objects.moon.drawn);
  EXPECT_EQ(drawn_objects.moon.radius, 3);
  int lit = 0, dark = 0, left = 99, right = -99;
  for (int y = drawn_objects.moon.y - 5; y <= drawn_objects.moon.y + 5; ++y)
    for (int x = drawn_objects.moon.x - 5; x <= drawn_objects.moon.x + 5; ++x) {
      const int c = pixel_at(x, y);
      if (c != 7 && c != 8) continue;
      (c == 7 ? lit : dark)++;
      left = std::min(left, x - drawn_objects.moon.x);
      right = std::max(right, x - drawn_objects.moon.x);
    }
  EXPECT_EQ(right - left + 1, 7) << "7 pixels across";
  EXPECT_GE(lit, 10);
  EXPECT_GE(dark, 10);
}

TEST_F(RealSkyDrawing, TwoColourDisplayShowsOnlyTheLitPartInColourOne) {
  ASSERT_EQ(run_real_sky("3x", "cga").exit_code, KEYS_RAN_OUT);
  ASSERT_FALSE(geometry.colour_display);
  draw_moon_high(PhaseCase{"first_quarter", 18, 3, 53, 0.5});
  ASSERT_TRUE(drawn_objects.moon.drawn);
  int lit = 0, other = 0;
  const int r = 30;
  for (int y = drawn_objects.moon.y - r; y <= drawn_objects.moon.y + r; ++y)
    for (int x = drawn_objects.moon.x - r; x <= drawn_objects.moon.x + r; ++x) {
      const int c = pixel_at(x, y);
      if (c == 1) ++lit;
      else if (c > 1) ++other;
    }
  EXPECT_GT(lit, 100);
  EXPECT_EQ(other, 0);
  // The new Moon leaves nothing on a two-colour display.
  draw_moon_high(PhaseCase{"new", 11, 11, 57, 0.0});
  EXPECT_FALSE(drawn_objects.moon.drawn);
}

TEST_F(RealSkyDrawing, LookupProjectsTheSamePlacesAsTheDrawing) {
  ASSERT_EQ(run_real_sky("2x{F1}").exit_code, KEYS_RAN_OUT);
  int visible = 0;
  for (int i = 1; i <= STAR_COUNT; ++i) {
    const ScreenPoint p = project_star(i);
    if (!p.visible) {
      EXPECT_EQ(ScreenStarTable[i].x, OFF_PICTURE) << "star " << i;
      continue;
    }
    ++visible;
    EXPECT_EQ(ScreenStarTable[i].x, p.x) << "star " << i;
    EXPECT_EQ(ScreenStarTable[i].y, p.y) << "star " << i;
  }
  EXPECT_GT(visible, 100);
}

// The real sky moves the stars: Sirius's catalogue place and the apparent place of 2000 differ by
// the precession since J2000 and by aberration, a fraction of a degree; its long-standing value
// in the default table is not used.
TEST_F(RealSkyDrawing, StarsAreTheRealPlacesOfDate) {
  ASSERT_EQ(run_real_sky("2x{F1}").exit_code, KEYS_RAN_OUT);
  const real_sky::RaDec sirius = real_sky::ra_dec_of(real_sky_state.star_apparent[111]);
  EXPECT_NEAR(sirius.ra_h, 6.7525, 0.002);   // 6 h 45 m 09 s, J2000 place and 2000's drift
  EXPECT_NEAR(sirius.dec_deg, -16.716, 0.01);
}

// Sunset for each body: at the minute its true centre has just gone down (0.1 to 0.4 degrees
// below the horizon, 52 N 5 E, 20-21 March 2024), refraction still holds it up and it is drawn;
// without refraction the Sun would vanish two to three minutes early.
class Sunset : public RealSkyDrawing, public testing::WithParamInterface<int> {};

// The body of a case: 0 the Sun, 9 the Moon, 1..8 the planet table's entries.
RealSkyBody& body_of_case(int k) {
  return k == 0 ? real_sky_state.sun : k == 9 ? real_sky_state.moon : real_sky_state.planets[k];
}

TEST_P(Sunset, RefractionHoldsTheBodyAboveTheHorizon) {
  const int k = GetParam();
  ASSERT_EQ(run_real_sky("2x").exit_code, KEYS_RAN_OUT);
  set_latitude(52);
  const auto true_altitude_at = [&](int minutes) {
    set_time(2024, 3, 20 + minutes / 1440, minutes % 1440 / 60, minutes % 60);
    view_frame = prepare_real_sky(current_observer());
    return alt_az_of(real_sky::to_sky_vec(body_of_case(k).apparent)).altitude;
  };
  int set_minute = -1;
  double last = true_altitude_at(0);
  for (int m = 1; m < 2 * 1440 && set_minute < 0; ++m) {
    const double h = true_altitude_at(m);
    if (last >= -0.1 && h < -0.1 && h > -0.4) set_minute = m;
    last = h;
  }
  ASSERT_GE(set_minute, 0) << "no setting found";
  const double true_altitude = true_altitude_at(set_minute);
  const double drawn = alt_az_of(body_of_case(k).drawn).altitude;
  EXPECT_NEAR(drawn - true_altitude, real_sky::refraction_deg(true_altitude), 1e-6);
  EXPECT_GT(drawn, 0.05) << "set at minute " << set_minute;
  if (k >= 1 && k <= 8) {
    // On the picture of a camera looking at it along the horizon, it is drawn above the line.
    set_view(alt_az_of(body_of_case(k).drawn).azimuth, 0, 50);
    draw_sky();
    EXPECT_TRUE(drawn_objects.planets[k].drawn);
  }
}

std::string body_case_name(const testing::TestParamInfo<int>& p) {
  static const char* const names[] = {"sun",    "venus",  "mercury", "mars",  "jupiter",
                                      "saturn", "uranus", "neptune", "pluto", "moon"};
  return names[p.param];
}

INSTANTIATE_TEST_SUITE_P(EachBody, Sunset, testing::Range(0, 10), body_case_name);

class FarYearDrawing : public RealSkyDrawing, public testing::WithParamInterface<int> {};

TEST_P(FarYearDrawing, APictureIsDrawnWithNumbersOnly) {
  ASSERT_EQ(run_real_sky("2x").exit_code, KEYS_RAN_OUT);
  set_time(GetParam(), 3, 1, 22, 0);
  draw_sky();
  int stars = 0;
  for (int i = 1; i <= STAR_COUNT; ++i) {
    ASSERT_TRUE(std::isfinite(real_sky_state.star_drawn[i].x));
    if (ScreenStarTable[i].x != OFF_PICTURE) ++stars;
  }
  EXPECT_GT(stars, 50);
  EXPECT_GT(count_colour(15) + count_colour(5) + count_colour(7) + count_colour(4), 50);
  EXPECT_TRUE(std::isfinite(real_sky_state.moon.drawn.x));
  for (int k = 1; k <= 8; ++k) EXPECT_TRUE(std::isfinite(real_sky_state.planets[k].drawn.z));
}

INSTANTIATE_TEST_SUITE_P(Years, FarYearDrawing, testing::Values(-9999, 20000, 99999),
                         [](const testing::TestParamInfo<int>& p) {
                           return p.param < 0 ? "bc_" + std::to_string(-p.param)
                                              : "ad_" + std::to_string(p.param);
                         });

// A planet letter outside the planets' table stands at the Sun, as in the default sky, and no
// longer silently becomes Pluto.
TEST_F(RealSkyDrawing, UnknownPlanetLetterStandsAtTheSunNotAtPluto) {
  ASSERT_EQ(run_real_sky("2x").exit_code, KEYS_RAN_OUT);
  ASSERT_EQ(planet_table[8].letter, 'p');
  draw_sky();
  const Vec3 pluto = real_sky_state.planets[8].drawn;
  planet_table[8].letter = '?';
  draw_sky();
  EXPECT_LT(angle_between(real_sky_state.planets[8].drawn, real_sky_state.sun.drawn), 1e-5);
  EXPECT_GT(angle_between(real_sky_state.planets[8].drawn, pluto), 0.1);
}

// A default run after a real-sky one in the same process draws the default sky again.
TEST_F(RealSkyDrawing, DefaultRunAfterARealSkyOneIsTheDefaultSky) {
  ASSERT_EQ(run_main("2x{F1}").exit_code, KEYS_RAN_OUT);
  ScreenStarEntry before[STAR_COUNT + 1];
  for (int i = 1; i <= STAR_COUNT; ++i) before[i] = ScreenStarTable[i];
  ASSERT_EQ(run_real_sky("2x{F1}").exit_code, KEYS_RAN_OUT);
  ASSERT_EQ(run_main("2x{F1}").exit_code, KEYS_RAN_OUT);
  EXPECT_FALSE(real_sky_options.on);
  for (int i = 1; i <= STAR_COUNT; ++i) {
    EXPECT_EQ(ScreenStarTable[i].x, before[i].x) << "star " << i;
    EXPECT_EQ(ScreenStarTable[i].y, before[i].y) << "star " << i;
  }
}

// Refraction lifts by Saemundsson's amount at each altitude and leaves the azimuth.
TEST(Refracted, LiftsTowardTheZenithByTheFormula) {
  const Vec3 zenith = {0, 0, 1};
  for (const double altitude : {-0.9, -0.3, 0.0, 0.5, 5.0, 30.0, 80.0}) {
    const double a = deg_to_rad(altitude);
    const Vec3 d = {std::cos(a) * 0.6, std::cos(a) * 0.8, std::sin(a)};
    const Vec3 r = refracted(d, zenith);
    EXPECT_NEAR(rad_to_deg(std::asin(r.z)) - altitude, real_sky::refraction_deg(altitude), 1e-9)
        << altitude;
    EXPECT_NEAR(std::atan2(r.x, r.y), std::atan2(0.6, 0.8), 1e-12) << altitude;
  }
  const Vec3 below = {0, std::cos(deg_to_rad(-2.5)), std::sin(deg_to_rad(-2.5))};
  EXPECT_EQ(refracted(below, zenith).z, below.z);
}

// A disc drawn below the horizon once jumped by 0.65 degrees where the lift stopped at -1 degree.
// Walked from -3 to +1 degree in steps of a thousandth, the drawn altitude of a body (and of a
// star, through the table) only rises, by at most three thousandths a step.
TEST(Refracted, DrawnAltitudeHasNoJumpBelowTheHorizon) {
  ASSERT_EQ(run_real_sky("2x{F1}").exit_code, KEYS_RAN_OUT);
  const Vec3 zenith = view_frame.zenith;
  const Vec3 across = vec_cross(zenith, vec_cross(view_frame.view, zenith));
  const double across_length = std::sqrt(vec_dot(across, across));
  const auto drawn_altitude = [&](double altitude_deg) {
    const double a = deg_to_rad(altitude_deg);
    const Vec3 d = {across.x / across_length * std::cos(a) + zenith.x * std::sin(a),
                    across.y / across_length * std::cos(a) + zenith.y * std::sin(a),
                    across.z / across_length * std::cos(a) + zenith.z * std::sin(a)};
    return rad_to_deg(std::asin(vec_dot(refracted(d, zenith), zenith)));
  };
  double last = drawn_altitude(-3.0);
  for (int i = 1; i <= 4000; ++i) {
    const double altitude = -3.0 + i * 0.001;
    const double drawn = drawn_altitude(altitude);
    EXPECT_GT(drawn, last) << altitude;
    EXPECT_LT(drawn - last, 0.003) << altitude;
    last = drawn;
  }
  for (int i = 1; i <= STAR_COUNT; ++i) {
    const double star = vec_dot(real_sky::to_sky_vec(real_sky_state.star_apparent[i]), zenith);
    const double drawn = vec_dot(real_sky_state.star_drawn[i], zenith);
    const double lift_deg = rad_to_deg(std::asin(drawn) - std::asin(star));
    EXPECT_NEAR(lift_deg, real_sky::refraction_deg(rad_to_deg(std::asin(star))), 1e-4)
        << "star " << i;
  }
}

} // namespace

namespace {

using namespace real_sky_test;

// The angle from the cross and the dot product, exact also for nearly equal directions.
double arcsec_between(Vec3 a, Vec3 b) {
  const Vec3 c = vec_cross(a, b);
  return rad_to_deg(std::atan2(std::sqrt(vec_dot(c, c)), vec_dot(a, b))) * 3600;
}
double arcsec_between(const real_sky::Xyz& a, const real_sky::Xyz& b) {
  return arcsec_between(real_sky::to_sky_vec(a), real_sky::to_sky_vec(b));
}

// The drawing keeps bases of moments and interpolates between them; whatever the order of the
// moments drawn (small steps both ways, a jump, a step just past a pair), its places are those of
// the moment computed in full, and its stars' refraction that of the exact formula (to a tenth
// of an arc second).
TEST(RealSkyCache, EveryOrderOfMomentsGivesTheFullComputation) {
  ASSERT_EQ(run_real_sky("2x{F1}").exit_code, KEYS_RAN_OUT);
  const int minutes[] = {0, 1, 2, -1, -5, 700, 701, 1500, 1499, 3000, 3000, 2980, 2999, 10, 100000};
  const double lat = settings.latitude_rad, lon = deg_to_rad(real_sky_options.longitude_deg);
  for (const int m : minutes) {
    const int day = 10 + m / 1440 - (m < 0 ? 1 : 0);
    const int in_day = ((m % 1440) + 1440) % 1440;
    set_time(2010, 3, day, in_day / 60, in_day % 60);
    draw_sky();
    const real_sky::SkyMoment full =
        real_sky::sky_moment(real_sky_ut_julian_date(current_observer()), lat, lon);
    EXPECT_LT(arcsec_between(real_sky_state.moment.moon.direction, full.moon.direction), 0.2) << m;
    EXPECT_LT(arcsec_between(real_sky_state.moment.sun.direction, full.sun.direction), 0.2) << m;
    for (int b = 0; b < real_sky::BODY_COUNT; ++b) {
      if (static_cast<real_sky::Body>(b) == real_sky::Body::EarthMoon) continue;
      EXPECT_LT(arcsec_between(real_sky_state.moment.planets[b].direction, full.planets[b].direction),
                0.2) << m;
    }
    const real_sky::Xyz sirius = real_sky::apparent_star(
        real_sky::unit_from_ra_dec(101.2872 / 15, -16.7161), full.aberration,
        full.earth.icrs_to_date);
    EXPECT_LT(arcsec_between(real_sky_state.star_apparent[111], sirius), 0.2) << m;
    for (int i = 1; i <= STAR_COUNT; ++i) {
      const Vec3 exact = refracted(real_sky::to_sky_vec(real_sky_state.star_apparent[i]), view_frame.zenith);
      EXPECT_LT(arcsec_between(real_sky_state.star_drawn[i], exact), 0.1) << "star " << i << " at " << m;
    }
  }
}

} // namespace

namespace {

using namespace real_sky_test;

// Settings the fields accept at their limits: the real sky draws them as the default one does.
struct ExtremeCase {
  const char* name;
  int latitude;
  double focal_mm;
  bool linear;
};
void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }

class RealSkyExtremes : public testing::TestWithParam<ExtremeCase> {};

TEST_P(RealSkyExtremes, DrawsWithoutNonsense) {
  const ExtremeCase c = GetParam();
  ASSERT_EQ(run_real_sky("2x{F1}").exit_code, KEYS_RAN_OUT);
  set_latitude(c.latitude);
  settings.linear_projection = c.linear;
  draw_sky();
  aim_and_draw(real_sky_state.moon.drawn, c.focal_mm);
  EXPECT_TRUE(std::isfinite(view_frame.zenith.x) && std::isfinite(view_frame.east.z));
  EXPECT_NEAR(vec_dot(view_frame.zenith, view_frame.zenith), 1.0, 1e-12);
  for (int i = 1; i <= STAR_COUNT; ++i) ASSERT_TRUE(std::isfinite(real_sky_state.star_drawn[i].y));
  EXPECT_EQ(last_key, key::ShiftTab) << "the drawing ran to its end";
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RealSkyExtremes,
    testing::Values(ExtremeCase{"north_pole", 90, 50, true},
                    ExtremeCase{"beyond_the_pole", 135, 50, true},
                    ExtremeCase{"south_beyond_the_pole", -400, 12, false},
                    ExtremeCase{"huge_lens_on_the_moon", 52, 1e7, true},
                    ExtremeCase{"negative_lens", 52, -200, true},
                    ExtremeCase{"no_lens", 52, 0, false}),
    [](const testing::TestParamInfo<ExtremeCase>& p) { return std::string(p.param.name); });

} // namespace
