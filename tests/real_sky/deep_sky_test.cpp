// The real sky's added stars and deep-sky objects against the reference table of an independent
// ephemeris; the deep-sky symbols' pixel rule; F3 naming the object nearest the cross.
#include <algorithm>
#include <string>
#include <vector>

#include "real_sky_engine/reference_table.h"
#include "real_sky/real_sky_fixture.h"
#include "sky/constellation_lookup.h"
#include "sky/deep_sky.h"
#include "sky/star_field.h"
#include "texts/deep_sky_names.h"

namespace {

using namespace real_sky_test;

// Both bounds are valid indices, and 0 is returned for an unknown number, which the reference test
// rejects by requiring a star's index to be above 0.
int added_star_with_hip(int hip) {
  for (int i = FIRST_ADDED_STAR; i <= ALL_STAR_COUNT; ++i)
    if (star_hipparcos(i) == hip) return i;
  return 0;
}

// Objects count from 0, so a miss has to be -1 here, not 0 as in the star lookup.
int deep_sky_named(const std::string& name) {
  for (int k = 0; k < DEEP_SKY_COUNT; ++k)
    if (name == DeepSkyObjects[k].name) return k;
  return -1;
}

// 50 added stars at far-apart places and 25 deep-sky objects, each for its own observer and
// moment, within 0.01 degrees in altitude and azimuth.
TEST(RealSkyReference, AddedStarsAndDeepSkyWithinAHundredthOfADegree) {
  ASSERT_EQ(run_real_sky("2x").exit_code, KEYS_RAN_OUT);
  int stars = 0, objects = 0;
  for (const ReferenceRow& row : read_reference("reference_real_sky.csv")) {
    const bool star = row.text("kind") == "star";
    const int index = star ? added_star_with_hip(std::stoi(row.text("id"))) : deep_sky_named(row.text("id"));
    // Each kind is checked against its own not-found value, before the index is used to read the
    // star or object arrays below.
    ASSERT_GT(index, star ? 0 : -1) << row.text("id");
    set_latitude(static_cast<int>(row.number("latitude_deg")));
    real_sky_options.longitude_deg = row.number("longitude_deg");
    set_time(static_cast<int>(row.number("year")), static_cast<int>(row.number("month")),
             static_cast<int>(row.number("day")), static_cast<int>(row.number("hour")),
             static_cast<int>(row.number("minute")));
    draw_sky();
    // The tolerance of 1e-6 day is about 0.09 seconds. The sky turns 0.01 degrees in some 2.4
    // seconds, so a moment that passes here cannot use up the tolerance of the places below.
    ASSERT_NEAR(view_frame.sidereal_day_count, row.number("jd_ut"), 1e-6) << "the same moment";
    // The star's apparent place is compared, not its drawn one, which refraction has lifted.
    const Vec3 v = star ? real_sky::to_sky_vec(real_sky_state.star_apparent[index])
                        : deep_sky_places[static_cast<std::size_t>(index)].apparent;
    const AltAzDeg h = alt_az_of(v);
    EXPECT_NEAR(h.altitude, row.number("altitude_deg"), 0.01) << row.text("id");
    // The remainder folds the difference into -180..180 degrees, so that 359.995 against 0.003
    // gives -0.008 and not 359.992.
    const double daz = std::remainder(h.azimuth - row.number("azimuth_deg"), 360.0);
    // A degree of azimuth covers less sky higher up, hence the cosine: at altitude 60 a difference
    // of 0.018 counts as 0.009.
    EXPECT_LT(std::fabs(daz) * std::cos(deg_to_rad(h.altitude)), 0.01) << row.text("id");
    ++(star ? stars : objects);
  }
  // The counts keep the test from passing on an empty or shortened table, for which the loop would
  // check little or nothing.
  EXPECT_EQ(stars, 50);
  EXPECT_GE(objects, 20);
  reset_real_sky_options();
}

// ---- The symbols' pixel rule, plotted by hand ----------------------------------------------

struct SymbolCase {
  const char* name;
  DeepSkyKind kind;
  double radius;
  std::vector<std::string> rows; // the 10 x 10 area with the centre at (4, 4)
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SymbolCase.
void PrintTo(const SymbolCase& c, std::ostream* os) { *os << c.name; }

class Symbol : public testing::TestWithParam<SymbolCase> {};

TEST_P(Symbol, DrawsTheHandPlottedPixels) {
  const SymbolCase& c = GetParam();
  ASSERT_EQ(run_real_sky("2x").exit_code, KEYS_RAN_OUT);
  // The run has drawn a whole sky; without clearing it, stars or text in colour 14 could be read
  // as part of the symbol.
  pc::clearviewport();
  const int left = 100, top = 100;
  const int set = draw_deep_sky_symbol(c.kind, left + 4, top + 4, SymbolShape{c.radius, c.radius, 0, 1},
                                       14, ClipBox{0, 0, 639, 400});
  std::vector<std::string> rows;
  int lit = 0;
  for (int y = top; y < top + 10; ++y) {
    std::string row;
    for (int x = left; x < left + 10; ++x) {
      row += pixel_at(x, y) == 14 ? 'e' : '.';
      lit += pixel_at(x, y) == 14;
    }
    rows.push_back(row);
  }
  EXPECT_EQ(rows, c.rows);
  // The returned number must equal the lit pixels of the area, so a pixel counted twice or plotted
  // outside it fails. The galaxy's circle, for example, has 1+4+2+2+2+4+1 = 16.
  EXPECT_EQ(set, lit);
}

// Radius r reaches r pixels either side of the centre: radius 3 fills columns 1 to 7. The
// planetary's circle of radius 2 fills columns 2 to 6, and its spokes reach on to 1 and 7. The
// globular has the galaxy's pixels because it is too small for a cross.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Symbol,
    testing::Values(
        SymbolCase{"galaxy_without_angle_a_circle", DeepSkyKind::Galaxy, 3,
                   {"..........", "....e.....", "..ee.ee...", "..e...e...", ".e.....e..",
                    "..e...e...", "..ee.ee...", "....e.....", "..........", ".........."}},
        SymbolCase{"nebula_a_square", DeepSkyKind::Nebula, 3,
                   {"..........", ".eeeeeee..", ".e.....e..", ".e.....e..", ".e.....e..",
                    ".e.....e..", ".e.....e..", ".eeeeeee..", "..........", ".........."}},
        SymbolCase{"planetary_with_diagonal_spokes", DeepSkyKind::PlanetaryNebula, 2,
                   {"..........", ".e.....e..", "..e.e.e...", "...e.e....", "..e...e...",
                    "...e.e....", "..e.e.e...", ".e.....e..", "..........", ".........."}},
        SymbolCase{"small_globular_without_a_cross", DeepSkyKind::GlobularCluster, 3,
                   {"..........", "....e.....", "..ee.ee...", "..e...e...", ".e.....e..",
                    "..e...e...", "..ee.ee...", "....e.....", "..........", ".........."}}),
    [](const testing::TestParamInfo<SymbolCase>& p) { return std::string(p.param.name); });

TEST(SymbolRule, DottedCircleLeavesGapsAndLargeGlobularsGetTheirCross) {
  ASSERT_EQ(run_real_sky("2x").exit_code, KEYS_RAN_OUT);
  const ClipBox clip{0, 0, 639, 400};
  pc::clearviewport();
  const int circle = draw_deep_sky_symbol(DeepSkyKind::Galaxy, 100, 100, SymbolShape{8, 8, 0, 1}, 14, clip);
  pc::clearviewport();
  const int dotted = draw_deep_sky_symbol(DeepSkyKind::OpenCluster, 100, 100, SymbolShape{8, 8, 0, 1}, 14, clip);
  // The bounds are loose, so the exact dot pattern may change as long as roughly half the circle
  // is drawn. For a circle of 48 pixels, 17 to 31 dots would pass.
  EXPECT_GT(dotted, circle / 3);
  EXPECT_LT(dotted, circle * 2 / 3);
  pc::clearviewport();
  draw_deep_sky_symbol(DeepSkyKind::GlobularCluster, 100, 100, SymbolShape{5, 5, 0, 1}, 14, clip);
  EXPECT_EQ(pixel_at(100, 100), 14) << "11 pixels across: the cross";
  // The centre pixel still holds the cross just drawn, so without this clearing the next check
  // would fail whatever the smaller symbol does.
  pc::clearviewport();
  draw_deep_sky_symbol(DeepSkyKind::GlobularCluster, 100, 100, SymbolShape{4.9, 4.9, 0, 1}, 14, clip);
  EXPECT_EQ(pixel_at(100, 100), 0) << "under 11 pixels: no cross";
}

// ---- F3 -------------------------------------------------------------------------------------

// M31 high in an October night, with a 50 mm lens; the keys of a run that aims there.
std::string aim_keys(const AltAzDeg& h) {
  // The number of Tabs follows the order of the input fields, so a field added or moved before
  // these breaks the aim. Azimuth and altitude are typed in whole degrees, which leaves the aim up
  // to half a degree off in each.
  return "2x{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}50{Tab}" + std::to_string(std::lround(h.azimuth)) + "{Tab}" +
         std::to_string(std::lround(h.altitude)) + "{F1}";
}

TEST(DeepSkyNaming, F3NamesAMessierObjectOnASecondLineThatGoesAgain) {
  const std::string clock = "2026-10-15T23:00";
  // This first run only supplies M31's place for the keys of the next ones. All runs share one
  // clock, since the sky turns about 15 degrees an hour and the aim would otherwise miss.
  ASSERT_EQ(run_real_sky("2x{F1}", "vga", clock).exit_code, KEYS_RAN_OUT);
  const int m31 = deep_sky_named("M31");
  ASSERT_GE(m31, 0);
  const std::string aim = aim_keys(alt_az_of(deep_sky_places[static_cast<std::size_t>(m31)].apparent));
  ASSERT_EQ(run_real_sky(aim, "vga", clock).exit_code, KEYS_RAN_OUT);
  const DeepSkyPlace place = deep_sky_places[static_cast<std::size_t>(m31)];
  ASSERT_TRUE(place.drawn);
  // The picture is aimed at M31: one step up puts the cross a few pixels from it.
  const std::string step = "{Up}";
  EXPECT_EQ(deep_sky_common_name("M31"), "Andromedanevel");

  // Lit, then Esc: the picture every lookup leaves.
  ASSERT_EQ(run_real_sky(aim + step + "{F2}{Esc}", "vga", clock).exit_code, KEYS_RAN_OUT);
  const std::vector<std::uint8_t> after_lookup = visual_pixels();
  // The name panel open: a second line of panel text under the name line.
  ASSERT_EQ(run_real_sky(aim + step + "{F2}{F3}", "vga", clock).exit_code, KEYS_RAN_OUT);
  const int line_height = std::min<int>(geometry.row_height, 15);
  // With a row height of 14 this counts rows 14 to 27, just below the name line.
  int second_line = count_colour(3, 0, line_height, geometry.screen_width - 1, 2 * line_height - 1);
  EXPECT_GT(second_line, 40) << "M31 Andromedanevel";
  // Both lines go again, also when the info panel follows.
  ASSERT_EQ(run_real_sky(aim + step + "{F2}{F3}{Esc}", "vga", clock).exit_code, KEYS_RAN_OUT);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both pixel vectors.
  EXPECT_TRUE(visual_pixels() == after_lookup) << "after F3";
  ASSERT_EQ(run_real_sky(aim + step + "{F2}{F3}{F4}{Esc}", "vga", clock).exit_code, KEYS_RAN_OUT);
  EXPECT_TRUE(visual_pixels() == after_lookup) << "after F3 and F4";
  // Without the deep sky no second line.
  ASSERT_EQ(replay_run({"--program", "main", "--precise", "--no-deep-sky", "--clock", clock,
                        aim + step + "{F2}{F3}"}).exit_code, KEYS_RAN_OUT);
  // The same band must now hold no pixel of colour 3, which shows that the earlier count came from
  // the second line and not from the panel or the sky behind it.
  second_line = count_colour(3, 0, line_height, geometry.screen_width - 1, 2 * line_height - 1);
  EXPECT_EQ(second_line, 0);
  reset_real_sky_options();
}

} // namespace
