// The real sky's stars to the limiting magnitude: the limit's edges and bad values, which stars a
// drawing takes, the faint stars' own look, and the lookup over the added stars.
#include <set>

#include "real_sky/real_sky_fixture.h"
#include "sky/constellation_lookup.h"
#include "sky/star_field.h"

namespace {

using namespace real_sky_test;

struct LimitCase {
  const char* name;
  const char* text;
  bool accepted;
  int tenths; // the value kept: the typed one, or the 65 held before
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class LimitText : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitText, AcceptedFrom3To8InTenths) {
  const LimitCase& c = GetParam();
  int tenths = LIMIT_DEFAULT_TENTHS;
  EXPECT_EQ(parse_limit(c.text, tenths), c.accepted);
  EXPECT_EQ(tenths, c.tenths);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LimitText,
    testing::Values(LimitCase{"lowest", "3.0", true, 30}, LimitCase{"highest", "8.0", true, 80},
                    LimitCase{"whole_number", "7", true, 70}, LimitCase{"tenths", "5.4", true, 54},
                    LimitCase{"just_below", "2.9", false, 65}, LimitCase{"just_above", "8.1", false, 65},
                    LimitCase{"two_decimals", "6.55", false, 65},
                    LimitCase{"point_without_tenths", "6.", false, 65},
                    LimitCase{"comma", "6,5", false, 65}, LimitCase{"negative", "-5", false, 65},
                    LimitCase{"word", "zes", false, 65}, LimitCase{"empty", "", false, 65},
                    LimitCase{"three_digits", "100", false, 65},
                    LimitCase{"trailing_blank", "6.5 ", false, 65}),
    [](const testing::TestParamInfo<LimitCase>& p) { return std::string(p.param.name); });

class StarField : public testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(run_real_sky("2x").exit_code, KEYS_RAN_OUT); }
  void TearDown() override { reset_real_sky_options(); }
};

// The added stars follow the records brightest first, so a limit takes a first part of them.
TEST_F(StarField, TheLimitTakesEveryStarToItsMagnitude) {
  struct Case {
    int tenths, added;
  };
  // Counted in the source: 8,874 stars to 6.5 of which 817 are records (Argo's 47 repeat some).
  for (const Case c : {Case{65, 8874 - 817}, Case{80, ADDED_STAR_COUNT}, Case{30, 0}}) {
    real_sky_options.limit_tenths = c.tenths;
    const int last = last_drawn_star();
    int brighter = 0;
    for (int i = FIRST_ADDED_STAR; i <= ALL_STAR_COUNT; ++i) brighter += star_magnitude(i) <= c.tenths * 10;
    EXPECT_EQ(brighter, last - STAR_COUNT) << c.tenths;
    EXPECT_EQ(last - STAR_COUNT, c.added) << c.tenths;
  }
  real_sky_options.on = false;
  EXPECT_EQ(last_drawn_star(), STAR_COUNT) << "the default sky keeps its 864";
}

TEST_F(StarField, LooksByMagnitudeAndTheLimitForTheRecordsToo) {
  struct Case {
    int index, tenths;
    bool colour;
    int code;
  };
  const int faint_added = last_drawn_star(); // the faintest added star to 6.5: magnitude 6.50
  ASSERT_EQ(star_magnitude(faint_added), 650);
  int faint_record = 1; // the catalogue's faintest record
  for (int i = 1; i <= STAR_COUNT; ++i)
    if (StarCatalogue[i].magnitude > StarCatalogue[faint_record].magnitude) faint_record = i;
  const int record_tenths = (StarCatalogue[faint_record].magnitude + 9) / 10;
  ASSERT_GE(StarCatalogue[faint_record].magnitude, 500);
  for (const Case c : {Case{faint_record, 65, true, 8},
                       Case{faint_record, record_tenths - 1, true, STAR_NOT_DRAWN},
                       Case{faint_record, record_tenths, true, 8},
                       Case{faint_added, 65, true, FAINT_STAR_CODE},
                       Case{faint_added, 64, true, STAR_NOT_DRAWN},
                       Case{faint_added, 65, false, STAR_NOT_DRAWN}}) {
    real_sky_options.limit_tenths = c.tenths;
    geometry.colour_display = c.colour;
    EXPECT_EQ(star_code(c.index), c.code) << c.index << " at " << c.tenths;
  }
  geometry.colour_display = true;
}

// The faint stars are single dark grey pixels under every class's colour; the records beyond the
// limit are off the picture.
TEST_F(StarField, FaintStarsAreDarkGreyPixelsAndStarsBeyondTheLimitOffThePicture) {
  set_time(2026, 8, 15, 23, 0);
  draw_sky();
  int faint = 0, records_drawn = 0;
  for (int i = 1; i <= last_drawn_star(); ++i) {
    const ScreenStarEntry& e = ScreenStarTable[i];
    if (e.x == OFF_PICTURE) continue;
    if (i <= STAR_COUNT) ++records_drawn;
    if (star_magnitude(i) >= 600 && ++faint < 50) {
      EXPECT_EQ(pixel_at(int(e.x), int(e.y)), FAINT_STAR_COLOUR) << i;
    }
  }
  EXPECT_GT(faint, 300);
  real_sky_options.limit_tenths = 30;
  draw_sky();
  int drawn = 0;
  for (int i = 1; i <= STAR_COUNT; ++i) {
    if (ScreenStarTable[i].x == OFF_PICTURE) continue;
    ++drawn;
    EXPECT_LE(StarCatalogue[i].magnitude, 300) << i;
  }
  EXPECT_GT(drawn, 5);
  EXPECT_LT(drawn, records_drawn / 4);
}

// The nearest-star rule takes the added stars, and F2 lights them up with their constellation:
// one pixel in the light-up colour, and back again.
TEST_F(StarField, LookupFindsAndLightsUpAnAddedStar) {
  set_time(2026, 8, 15, 23, 0);
  draw_sky();
  // An added star on the picture with no other star within 12 pixels.
  int lonely = 0;
  for (int i = FIRST_ADDED_STAR; i <= last_drawn_star() && lonely == 0; ++i) {
    const ScreenStarEntry& e = ScreenStarTable[i];
    if (e.x == OFF_PICTURE || e.x < 20 || e.y < 20 || e.x > 600 || e.y > 380) continue;
    bool alone = true;
    for (int j = 1; j <= last_drawn_star() && alone; ++j) {
      const ScreenStarEntry& o = ScreenStarTable[j];
      alone = j == i || o.x == OFF_PICTURE || std::fabs(o.x - e.x) > 12 || std::fabs(o.y - e.y) > 12;
    }
    if (alone) lonely = i;
  }
  ASSERT_GT(lonely, 0);
  const ScreenStarEntry e = ScreenStarTable[lonely];
  const int x = int(e.x), y = int(e.y);
  // The cross centre is 3 pixels right of and below the box's corner.
  EXPECT_EQ(find_nearest_constellation(std::int16_t(x - 3), std::int16_t(y - 3)), star_constellation(lonely));
  const int before = pixel_at(x, y);
  light_up_constellation(star_constellation(lonely));
  const int lit = pixel_at(x, y);
  EXPECT_TRUE(lit == 14 || lit == 1) << lit;
  EXPECT_EQ(pixel_at(x + 1, y + 1), 0) << "one pixel";
  EXPECT_GT(lookup.lit_stars.size(), 10u);
  restore_constellation();
  EXPECT_EQ(pixel_at(x, y), before);
  reset_constellation_lookup();
}

} // namespace
