// The nearest-star search over a screen star table set up by hand: distances as if the screen
// were 640 x 480, ties to the earlier star, stars off the picture, and the zero table before the
// first drawing.
#include "cursor_fixture.h"

namespace {

// Every star off the picture, each entry with its catalogue constellation.
void empty_picture_table() {
  for (int i = 1; i <= STAR_COUNT; ++i)
    ScreenStarTable[i] = {OFF_PICTURE, OFF_PICTURE, StarCatalogue[i].constellation};
}

void put_star(int index, double x, double y, int constellation) {
  ScreenStarTable[index] = {x, y, static_cast<std::uint8_t>(constellation)};
}

struct NearestCase {
  const char* name;
  Display display;
  int early_dx, early_dy; // the earlier star (entry 100), from the cross centre, in screen pixels
  int late_dx, late_dy;   // the later star (entry 700)
  int expected;           // 10: the earlier star's constellation, 70: the later one's
};

void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }

class NearestStar : public ::testing::TestWithParam<NearestCase> {};

// The box at (200, 100): the cross centre is (203, 103) on 480 lines and (203, 102) on 350 lines.
TEST_P(NearestStar, MeasuredOnA640By480Screen) {
  const NearestCase& t = GetParam();
  start_after_drawing(t.display);
  empty_picture_table();
  const int cy = geometry.screen_height == 480 ? 103 : 102;
  put_star(100, 203 + t.early_dx, cy + t.early_dy, 10);
  put_star(700, 203 + t.late_dx, cy + t.late_dy, 70);
  EXPECT_EQ(find_nearest_constellation(200, 100), t.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, NearestStar,
    ::testing::Values(
        // Same distance: the earlier star decides, wherever it lies.
        NearestCase{"TieRightAndLeft", VGA480, 10, 0, -10, 0, 10},
        NearestCase{"TieLeftAndRight", VGA480, -10, 0, 10, 0, 10},
        NearestCase{"TieAcrossTheDiagonal", VGA480, 6, 8, 8, -6, 10},
        NearestCase{"LaterOneNearer", VGA480, 10, 0, 0, 9, 70},
        NearestCase{"OnTheCrossCentre", VGA480, 1, 0, 0, 0, 70},
        // On 350 lines a screen row counts 480 / 350 rows: 7 rows down is 9.6, farther than 9
        // columns across.
        NearestCase{"Ega350RowsCountMore", EGA350, 0, 7, 9, 0, 70},
        NearestCase{"Ega350SixRowsAreNearer", EGA350, 0, 6, 9, 0, 10}),
    [](const auto& c) { return std::string(c.param.name); });

// The cross centre on 350 lines is 2 rows below the box top (3 x 350 / 480 = 2.19, rounded):
// stars one row above and one row below it tie, and the earlier one decides.
TEST(NearestStar, CrossCentreOn350LinesIsTwoRowsDown) {
  start_after_drawing(EGA350);
  empty_picture_table();
  put_star(100, 203, 101, 10);
  put_star(700, 203, 103, 70);
  EXPECT_EQ(find_nearest_constellation(200, 100), 10);
}

// On 720 pixels the cross centre is 3 columns in (3 x 720 / 640 = 3.375, rounded).
TEST(NearestStar, CrossCentreOn720ColumnsIsThreeColumnsIn) {
  start_after_drawing(HERC348);
  empty_picture_table();
  put_star(100, 202, 102, 10);
  put_star(700, 204, 102, 70);
  EXPECT_EQ(find_nearest_constellation(200, 100), 10);
}

// No star on the picture: every star counts at 1.0E15, which beats the starting value, so the
// first catalogue star decides: ANDROMEDA.
TEST(NearestStar, EmptyPictureGivesConstellationOne) {
  start_after_drawing();
  empty_picture_table();
  EXPECT_EQ(find_nearest_constellation(317, 208), 1);
  EXPECT_EQ(find_nearest_constellation(-7, 32000), 1);
}

// Before the first drawing the table holds zeros: all stars at one distance, number 0.
TEST(NearestStar, ZeroTableGivesNothing) {
  ASSERT_EQ(run_main("2x").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(find_nearest_constellation(317, 208), 0);
}

// At the defaults on 640 x 480 Sirius lies at (310, 302): a box at (307, 299) has its cross
// centre on it and finds CANIS MAJOR.
TEST(NearestStar, FindsSiriusAtTheDefaults) {
  start_after_drawing();
  ASSERT_EQ(ScreenStarTable[111].x, 310);
  ASSERT_EQ(ScreenStarTable[111].y, 302);
  EXPECT_EQ(find_nearest_constellation(307, 299), 14);
}

} // namespace
