// The status rows: the field texts made from values, the text grid anchored to the bottom of the
// screen, and the three rows as the user first sees them on one-page and two-page displays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "fields/status_rows.h"
#include "fields_fixture.h"
#include "support/status_texts.h"

namespace fields_test {
namespace {

// Row 23 on 15 March 2024 at 10:30.
const std::string ROW23 =
    "breedtegr 52       datum  15/03/2024    tijd 10:30      brandpunt  12           ";

TEST(FieldTexts, YearsArePaddedToFiveCharacters) {
  // Five is a minimum width: the minus sign counts towards it, and 123456 comes out whole with six
  // characters instead of being cut.
  const struct {
    std::int32_t year;
    const char* text;
  } cases[] = {{-500, "-500 "}, {99999, "99999"}, {7, "7    "}, {0, "0    "},
               {-9999, "-9999"}, {2024, "2024 "}, {123456, "123456"}};
  for (const auto& c : cases) EXPECT_EQ(format_year_text(c.year), c.text) << c.year;
}

TEST(FieldTexts, FocalLengthsAreRoundedHalfAwayFromZero) {
  // The halves settle the rule: 2.5 gives 3, where rounding to even would give 2, and -12.5 gives
  // -13, where rounding upwards would give -12.
  const struct {
    double focal;
    const char* text;
  } cases[] = {{135.0, "135  "}, {0.0, "0    "},  {12.0, "12   "},  {12.5, "13   "},
               {-12.5, "-13  "}, {2.5, "3    "},  {99999.0, "99999"}, {-9999.0, "-9999"},
               {0.49, "0    "}};
  for (const auto& c : cases) EXPECT_EQ(format_focal_text(c.focal), c.text) << c.focal;
}

TEST(FieldTexts, FocalLengthsBeyondThirtyTwoBitsAreHeldAtTheLimit) {
  // Values outside the 32-bit range become its nearest end, whose ten digits exceed the
  // five-character padding and are kept whole. NaN has no nearest end and reads as zero.
  EXPECT_EQ(format_focal_text(1e300), "2147483647");
  EXPECT_EQ(format_focal_text(-1e300), "-2147483648");
  EXPECT_EQ(format_focal_text(std::numeric_limits<double>::quiet_NaN()), "0    ");
}

TEST(FieldTexts, LatitudesArePaddedToThreeCharacters) {
  EXPECT_EQ(format_latitude_text(52), "52 ");
  EXPECT_EQ(format_latitude_text(5), "5  ");
  EXPECT_EQ(format_latitude_text(-99), "-99");
  EXPECT_EQ(format_latitude_text(999), "999");
}

TEST(FieldTexts, ZeroPaddedAndTwoDigitTexts) {
  // The width is exact here, unlike the space-padded texts: 123 in two places keeps its last
  // digits, "23". A minus sign takes the first place, so -42 in five gives "-0042". The smallest
  // 32-bit value is a case of its own because its absolute value does not fit in 32 bits.
  const struct {
    std::int32_t value;
    int n;
    const char* text;
  } cases[] = {{7, 2, "07"},    {31, 2, "31"},  {0, 2, "00"},       {-5, 2, "-5"},
               {123, 2, "23"},  {42, 5, "00042"}, {-42, 5, "-0042"},
               {std::numeric_limits<std::int32_t>::min(), 11, "-2147483648"},
               {std::numeric_limits<std::int32_t>::max(), 12, "002147483647"}};
  for (const auto& c : cases)
    EXPECT_EQ(format_zero_padded(c.value, c.n), c.text) << c.value << " in " << c.n;
  EXPECT_EQ(format_two_digits(0), "00");
  EXPECT_EQ(format_two_digits(9), "09");
  EXPECT_EQ(format_two_digits(59), "59");
  EXPECT_EQ(power_of_ten(0), 1);
  // This is the largest power of ten that a signed 32-bit integer holds.
  EXPECT_EQ(power_of_ten(9), 1000000000);
}

TEST(FieldTexts, Row23PutsEveryFieldAtItsColumns) {
  // Building the row takes just the settings, so no display is started.
  fill_settings();
  settings.year = -500;
  settings.day = 7;
  settings.month = 12;
  settings.hour = 0;
  settings.minute = 5;
  const std::string row = build_row23();
  // The size is asserted first because `substr` throws when its start lies past the end. Its
  // offsets count from 0 and screen columns from 1, so offset 10 is column 11.
  ASSERT_EQ(row.size(), 80u);
  EXPECT_EQ(row.substr(10, 3), "52 ");   // columns 11-13, the template value
  EXPECT_EQ(row.substr(26, 2), "07");    // day
  EXPECT_EQ(row.substr(29, 2), "12");    // month
  EXPECT_EQ(row.substr(32, 5), "-500 "); // year
  EXPECT_EQ(row.substr(45, 2), "00");    // hour
  EXPECT_EQ(row.substr(48, 2), "05");    // minute
  EXPECT_EQ(row.substr(67, 5), "12   "); // focal length, the template value
  // The whole row is compared as well, to cover the labels and gaps between the fields.
  EXPECT_EQ(row, "breedtegr 52       datum  07/12/-500    tijd 00:05      brandpunt  12           ");
}

class TextGrid : public ::testing::Test {
protected:
  void SetUp() override { start_display(VGA480, ""); }
};

TEST_F(TextGrid, NothingIsDrawnWhenLastIsBeforeFirst) {
  pc::setcolor(5);
  draw_text_at("abc", {.first = 3, .last = 2, .column = 1, .row = 23});
  EXPECT_TRUE(rectangle_black(0, 0, 639, 479));
  EXPECT_EQ(pc::getcolor(), 5);
}

TEST_F(TextGrid, TextIsDrawnInTheCurrentColourWhichStaysCurrent) {
  pc::setcolor(5);
  // `first` and `last` count characters from 1, so 2 to 4 selects "abc", placed in columns 10-12.
  // Reading columns 9 to 13 also shows that neither x was drawn.
  draw_text_at("xabcx", {.first = 2, .last = 4, .column = 10, .row = 24});
  EXPECT_EQ(pc::getcolor(), 5);
  EXPECT_EQ(row_on_screen(24, 9, 13), " abc ");
  EXPECT_EQ(cells_colour(24, 10, 12), 5);
}

TEST_F(TextGrid, BlanksOverwriteEveryPixelOfTheOldText) {
  set_draw_colour(7);
  // 0xDB lights all 64 pixels of its glyph, so a blank that left even one pixel of the old text
  // alone would be noticed.
  draw_text_at("\xDB\xDB\xDB", {.first = 1, .last = 3, .column = 33, .row = 23});
  draw_text_at("   ", {.first = 1, .last = 3, .column = 33, .row = 23});
  EXPECT_TRUE(rectangle_black(0, 0, 639, 479));
}

TEST_F(TextGrid, CellsAreAnchoredToTheBottomOfTheScreen) {
  // 480 lines over 25 rows give a row height of 19, so row 25 starts at 480 - 19 = 461 and row 23
  // at 480 - 57 = 423. Column 80 starts at 79 * 8 = 632.
  move_to_cell(1, 25);
  EXPECT_EQ(pc::getx(), 0);
  EXPECT_EQ(pc::gety(), 461);
  move_to_cell(80, 23);
  EXPECT_EQ(pc::getx(), 632);
  EXPECT_EQ(pc::gety(), 423);
  move_to_cell(1, 1);
  EXPECT_EQ(pc::gety(), 5); // the five lines the division leaves over lie at the top
}

// draw_text_at's one pass of glyphs against the plain cell-by-cell rule: the same pixels over
// old text and the same current position and colour afterwards, for slots that start before the
// text, run past its end or off the right edge of the screen.
struct OnePassCase {
  const char* name;
  const char* text;
  TextSlot slot;
};
void PrintTo(const OnePassCase& c, std::ostream* os) { *os << c.name; }

class OnePass : public TextGrid, public ::testing::WithParamInterface<OnePassCase> {};

TEST_P(OnePass, GivesThePixelsOfDrawingCellByCell) {
  const OnePassCase& c = GetParam();
  const auto draw = [&](void (*draw_text)(const std::string&, TextSlot)) {
    pc::cleardevice();
    set_draw_colour(15);
    draw_text_at(std::string(80, '\xB1'), {.first = 1, .last = 80, .column = 1, .row = c.slot.row});
    pc::setcolor(6);
    draw_text(c.text, c.slot);
    const pc::GraphicsView v = pc::graphics_view();
    std::vector<std::uint8_t> pixels(v.visual, v.visual + std::size_t(v.width) * v.height);
    return std::make_tuple(pixels, pc::getx(), pc::gety(), pc::getcolor());
  };
  EXPECT_TRUE(draw(draw_text_at) == draw(draw_text_cell_by_cell));
}

INSTANTIATE_TEST_SUITE_P(
    Slots, OnePass,
    ::testing::Values(
        OnePassCase{"whole_text", "klaar  ", {.first = 1, .last = 7, .column = 74, .row = 23}},
        OnePassCase{"past_the_end", "ab", {.first = 1, .last = 6, .column = 10, .row = 24}},
        OnePassCase{"before_the_start", "abc", {.first = -2, .last = 2, .column = 20, .row = 25}},
        OnePassCase{"only_outside", "abc", {.first = 5, .last = 8, .column = 3, .row = 23}},
        OnePassCase{"empty_text", "", {.first = 1, .last = 4, .column = 1, .row = 23}},
        OnePassCase{"up_to_column_80", "xyz", {.first = 1, .last = 3, .column = 78, .row = 24}},
        OnePassCase{"off_the_right_edge", "xyz", {.first = 1, .last = 3, .column = 79, .row = 24}},
        OnePassCase{"from_column_0", "xyz", {.first = 1, .last = 3, .column = 0, .row = 25}}),
    [](const ::testing::TestParamInfo<OnePassCase>& p) { return std::string(p.param.name); });

// Every character of the text shows at the pixel where the cells of this row start.
void expect_row_at(int y, const std::string& text, int first_column = 1) {
  // The caller gives y as a plain pixel number instead of taking it from `cell_y`, so an error in
  // the row geometry cannot hide on both sides of the comparison.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int x = (first_column - 1 + static_cast<int>(i)) * 8;
    EXPECT_TRUE(shows_glyph(x, y, static_cast<std::uint8_t>(text[i])))
        << "'" << text[i] << "' at column " << first_column + static_cast<int>(i) << ", y " << y;
  }
}

TEST(StatusRowsAtStart, OnePageDisplayShowsTheKeyHelpLine) {
  start_display(VGA480, "");
  pc::putpixel(77 * 8 + 3, 425, 9); // a mark in column 78 of row 23, which must stay
  draw_status_rows();
  EXPECT_EQ(status_rows.row23, ROW23);
  EXPECT_EQ(status_rows.row24, ROW24);
  EXPECT_EQ(status_rows.row25, KEY_HELP_LINE);
  expect_row_at(423, ROW23.substr(0, 77));
  expect_row_at(442, ROW24);
  expect_row_at(461, KEY_HELP_LINE);
  // Columns 78-80 of row 23 are never drawn; above the rows lies the black picture area.
  EXPECT_EQ(pixel(77 * 8 + 3, 425), 9);
  pc::putpixel(77 * 8 + 3, 425, 0);
  EXPECT_TRUE(rectangle_black(77 * 8, 423, 639, 441));
  EXPECT_TRUE(rectangle_black(0, 0, 639, 422));
  EXPECT_EQ(cells_colour(23, 1, 77), 7);
  EXPECT_EQ(cells_colour(24, 1, 80), 7);
  EXPECT_EQ(cells_colour(25, 1, 80), 7);
}

TEST(StatusRowsAtStart, TwoPageDisplayShowsTheSteppingRow) {
  start_display(EGA350, "");
  draw_status_rows();
  EXPECT_EQ(status_rows.row23, ROW23);
  EXPECT_EQ(status_rows.row24, ROW24);
  EXPECT_EQ(status_rows.row25, STEPPING_ROW);
  expect_row_at(308, ROW23.substr(0, 77));
  expect_row_at(322, ROW24);
  expect_row_at(336, STEPPING_ROW);
  EXPECT_TRUE(rectangle_black(77 * 8, 308, 639, 321));
  EXPECT_TRUE(rectangle_black(0, 0, 639, 307));
}

TEST(StatusRowsAtStart, RowsAreDrawnInTheColourOfTheDisplay) {
  start_display(VGA480, "");
  geometry.colour_display = false; // a two-colour display draws colour 7 as 1
  draw_status_rows();
  EXPECT_EQ(cells_colour(24, 1, 80), 1);
}

TEST(DateTimeRefresh, RebuildsRow23FromTheSettingsAndRedrawsOnlyDateAndTime) {
  start_display(EGA350, "");
  draw_status_rows();
  settings.latitude = -5;
  settings.focal_length = 135.4;
  settings.year = 99999;
  settings.month = 1;
  settings.day = 2;
  settings.hour = 23;
  settings.minute = 59;
  refresh_date_time_fields();
  EXPECT_EQ(status_rows.row23,
            "breedtegr -5       datum  02/01/99999   tijd 23:59      brandpunt  135          ");
  EXPECT_EQ(row_on_screen(23, 1, 77),
            "breedtegr 52       datum  02/01/99999   tijd 23:59      brandpunt  12        ");
  EXPECT_EQ(cells_colour(23, 27, 50), 7);
}

} // namespace
} // namespace fields_test
