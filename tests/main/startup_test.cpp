// Start-up: the driver choice, detection of each adapter, the display geometry, the failure path.
#include <gtest/gtest.h>

#include <string>

#include "shared/records.h"
#include "sky/draw.h"
#include "support/screen.h"
#include "support/screen_texts.h"

namespace {

struct DriverCase {
  const char* display;
  const char* key;
  int driver, mode, width, height;
  bool page_flipping, colour_display;
};

void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.display << " key " << c.key; }

class DriverChoice : public ::testing::TestWithParam<DriverCase> {};

// The driver key and one key for the intro screen; the run then waits in the latitude field.
TEST_P(DriverChoice, ChoosesDriverModeAndScreen) {
  const DriverCase& c = GetParam();
  const ReplayOutcome outcome = run_main(std::string(c.key) + "x", c.display);
  EXPECT_EQ(outcome.exit_code, KEYS_RAN_OUT) << outcome.message;
  EXPECT_EQ(geometry.driver, c.driver);
  EXPECT_EQ(geometry.mode, c.mode);
  EXPECT_EQ(geometry.screen_width, c.width);
  EXPECT_EQ(geometry.screen_height, c.height);
  EXPECT_EQ(geometry.page_flipping, c.page_flipping);
  EXPECT_EQ(geometry.colour_display, c.colour_display);
  const pc::GraphicsView v = pc::graphics_view();
  EXPECT_TRUE(v.graphics_mode);
  EXPECT_EQ(v.driver, c.driver);
  EXPECT_EQ(v.mode, c.mode);
  EXPECT_EQ(v.pages, c.page_flipping ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DriverChoice,
    ::testing::Values(
        // "1" is EGA 640 x 350 with two pages and "2" VGA 640 x 480, whatever detection would find.
        DriverCase{"vga", "1", 3, 1, 640, 350, true, true},
        DriverCase{"vga", "2", 9, 2, 640, 480, false, true},
        DriverCase{"herc", "1", 3, 1, 640, 350, true, true},
        DriverCase{"cga", "2", 9, 2, 640, 480, false, true},
        // Any other key detects the adapter.
        DriverCase{"vga", "3", 9, 2, 640, 480, false, true},
        DriverCase{"vga350", "3", 9, 1, 640, 350, true, true},
        DriverCase{"vga200", "3", 9, 0, 640, 200, true, true},
        DriverCase{"ega", "3", 3, 1, 640, 350, true, true},
        DriverCase{"ega200", "{Enter}", 3, 0, 640, 200, true, true},
        DriverCase{"herc", "x", 7, 0, 720, 348, true, false},
        DriverCase{"cga", "{Esc}", 1, 4, 640, 200, false, false}));

struct GeometryCase {
  const char* display;
  int column_width, row_height, frame_width, frame_height, frame_left, frame_right, frame_bottom;
  double centre_x, centre_y, pixels_per_mm_x, pixels_per_mm_y;
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.display; }

class GeometryTable : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryTable, PhotoFrameOfEachScreenSize) {
  const GeometryCase& c = GetParam();
  run_main("3x", c.display);
  EXPECT_EQ(geometry.column_width, c.column_width);
  EXPECT_EQ(geometry.row_height, c.row_height);
  EXPECT_EQ(geometry.frame_width, c.frame_width);
  EXPECT_EQ(geometry.frame_height, c.frame_height);
  EXPECT_EQ(geometry.frame_left, c.frame_left);
  EXPECT_EQ(geometry.frame_right, c.frame_right);
  EXPECT_EQ(geometry.frame_top, 0);
  EXPECT_EQ(geometry.frame_bottom, c.frame_bottom);
  EXPECT_DOUBLE_EQ(geometry.centre_x, c.centre_x);
  EXPECT_DOUBLE_EQ(geometry.centre_y, c.centre_y);
  EXPECT_DOUBLE_EQ(geometry.pixels_per_mm_x, c.pixels_per_mm_x);
  EXPECT_DOUBLE_EQ(geometry.pixels_per_mm_y, c.pixels_per_mm_y);
  EXPECT_EQ(geometry.page_counter, 0);
  // Three text rows stay below the picture.
  EXPECT_LE(geometry.frame_height, geometry.screen_height - 3 * geometry.row_height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GeometryTable,
    ::testing::Values(GeometryCase{"vga", 8, 19, 630, 420, 4, 635, 421, 319.5, 210.5, 629.0 / 36,
                                   -419.0 / 24},
                      GeometryCase{"ega", 8, 14, 630, 306, 4, 635, 307, 319.5, 153.5, 629.0 / 36,
                                   -305.0 / 24},
                      GeometryCase{"vga200", 8, 8, 630, 175, 4, 635, 176, 319.5, 88.0, 629.0 / 36,
                                   -174.0 / 24},
                      // 343 rows by the formula, cut to 309 to leave three rows of 13 pixels.
                      GeometryCase{"herc", 9, 13, 709, 309, 4, 714, 310, 359.0, 155.0, 708.0 / 36,
                                   -308.0 / 24}));

TEST(StartUp, CgaHasTheWidthOf640AndTwoColours) {
  run_main("3x", "cga");
  EXPECT_EQ(geometry.screen_width, 640);
  EXPECT_EQ(geometry.frame_height, 175);
  EXPECT_FALSE(geometry.colour_display);
  EXPECT_FALSE(geometry.page_flipping);
}

TEST(StartUp, SettingsTakeTheDefaultsAndTheClock) {
  run_main("2x", "vga", "1987-06-05T04:03");
  EXPECT_EQ(settings.latitude, 52);
  EXPECT_DOUBLE_EQ(settings.latitude_rad, 52 * 3.14159265358979323846 / 180);
  EXPECT_EQ(settings.year, 1987);
  EXPECT_EQ(settings.month, 6);
  EXPECT_EQ(settings.day, 5);
  EXPECT_EQ(settings.hour, 4);
  EXPECT_EQ(settings.minute, 3);
  EXPECT_DOUBLE_EQ(settings.focal_length, 12.0);
  EXPECT_DOUBLE_EQ(settings.view_direction, 180.0);
  EXPECT_DOUBLE_EQ(settings.view_height, 45.0);
  EXPECT_DOUBLE_EQ(settings.view_height_rad, 45 * 3.14159265358979323846 / 180);
  EXPECT_TRUE(settings.linear_projection);
  EXPECT_TRUE(settings.show_sun);
  EXPECT_TRUE(settings.show_planets);
  EXPECT_FALSE(settings.auto_step);
  EXPECT_FALSE(settings.clock_follow);
  EXPECT_EQ(settings.step_years, 0);
  const char letters[] = " vmrjsunp";
  const int colours[] = {0, 14, 13, 12, 11, 10, 2, 9, 6};
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(planet_table[k].letter, letters[k]) << k;
    EXPECT_EQ(planet_table[k].colour, colours[k]) << k;
  }
}

// The intro screen is on view in text mode, with the geometry already measured; the run waits
// for its key.
TEST(StartUp, IntroScreenWaitsInTextModeAfterTheProbe) {
  const ReplayOutcome outcome = run_main("2");
  EXPECT_EQ(outcome.exit_code, KEYS_RAN_OUT);
  EXPECT_FALSE(pc::graphics_view().graphics_mode);
  EXPECT_EQ(geometry.frame_height, 420);
  EXPECT_EQ(console_text(25, 1, 55), screen_rows("intro_screen.txt")[25]);
  EXPECT_EQ(console_text(1, 1, 12), "Dit programm");
  // Intro bullets carry the planet colours: Mercurius in light magenta.
  EXPECT_EQ(console_attr(1, 17) & 0x0F, 13);
}

// The keys of the intro screen and after End are read and have no other effect.
TEST(StartUp, IntroKeyIsConsumedWithoutEffect) {
  const ReplayOutcome outcome = run_main("2{F1}");
  EXPECT_EQ(outcome.exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(outcome.keys_left, 0);
  EXPECT_EQ(ScreenStarTable[1].constellation, 0); // no drawing was made
  EXPECT_EQ(current_field, 0);                     // the latitude field is open
  EXPECT_TRUE(area_black(0, 0, 639, 421));
}

class NoDisplay : public ::testing::TestWithParam<const char*> {};

// Graphics that cannot start: the message written at column 10 of row 25 under the
// driver-choice screen, and exit code 1 since the run failed. Its line end on the last row
// scrolls the screen up by one row. The run ends with the message, which the program's entry
// repeats on standard error once the window or terminal has closed.
TEST_P(NoDisplay, GraphicsErrorEndsTheRunWithCodeOne) {
  const ReplayOutcome outcome = run_main(GetParam(), "none");
  EXPECT_EQ(outcome.exit_code, 1) << outcome.message;
  EXPECT_EQ(outcome.keys_left, 0);
  EXPECT_FALSE(pc::graphics_view().graphics_mode);
  EXPECT_EQ(console_text(24, 1, 9), std::string(9, ' '));
  EXPECT_EQ(console_text(24, 10, 25), "Graphics error: ");
  EXPECT_NE(console_text(24, 26, 26), " "); // the layer's message follows
  EXPECT_EQ(outcome.exit_message, "Graphics error: " + std::string(pc::grapherrormsg(pc::grNotDetected)))
      << "the message the entry repeats on standard error";
  EXPECT_EQ(console_text(25), std::string(80, ' '));
  EXPECT_EQ(console_text(10, 20, 66), "Geef aan welke monitor driver u wilt gebruiken:");
}

INSTANTIATE_TEST_SUITE_P(Keys, NoDisplay, ::testing::Values("1", "2", "3"));

} // namespace
