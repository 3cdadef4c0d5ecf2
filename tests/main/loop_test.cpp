// The main loop as the user meets it: the status rows at start, a drawing on request, dropped
// keys, the row-hiding pause, End and the closing screen, and the memory of a long session.
#include <gtest/gtest.h>

#include <string>

#include "fields/status_rows.h"
#include "main/loop.h"
#include "shared/records.h"
#include "sky/draw.h"
#include "support/heap_count.h"
#include "support/screen.h"
#include "support/screen_texts.h"
#include "support/status_texts.h"

namespace {

// Row 23 at 1 January 2000, 0:00, without its last three columns.
const std::string ROW23_START =
    "breedtegr 52       datum  01/01/2000    tijd 00:00      brandpunt  12        ";

// Every lit cell of row 23 columns first..last has the colour.
void expect_row_colour(int row, int first, int last, int colour, int page = -1) {
  for (int c = first; c <= last; ++c) {
    const int cc = cell_colour(c, row, page);
    if (cc != 0) {
      EXPECT_EQ(cc, colour) << "column " << c << " row " << row;
    }
  }
}

TEST(StatusRowsAtStart, OnePageDisplayShowsTheKeyHelpLine) {
  ASSERT_EQ(run_main("2x").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(screen_text(23, 1, 77), ROW23_START);
  EXPECT_TRUE(area_black(cell_left(78), cell_top(23), 639, cell_top(24) - 1));
  EXPECT_EQ(screen_text(24), ROW24);
  EXPECT_EQ(screen_text(25), KEY_HELP_LINE);
  // The latitude field is open for editing, in green; the rest is light grey.
  EXPECT_EQ(current_field, 0);
  expect_row_colour(23, 11, 13, 2);
  expect_row_colour(23, 1, 10, 7);
  expect_row_colour(23, 14, 77, 7);
  expect_row_colour(24, 1, 80, 7);
  // The picture area is black before the first drawing.
  EXPECT_TRUE(area_black(0, 0, 639, 421));
}

TEST(StatusRowsAtStart, TwoPageDisplayShowsTheSteppingRow) {
  ASSERT_EQ(run_main("1x").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(pc::graphics_view().visual_page, 0);
  EXPECT_EQ(screen_text(23, 1, 77), ROW23_START);
  EXPECT_EQ(screen_text(24), ROW24);
  EXPECT_EQ(screen_text(25), STEPPING_ROW);
  expect_row_colour(23, 11, 13, 2);
}

TEST(StatusRowsAtStart, TwoColourDisplayDrawsEveryTextInColourOne) {
  ASSERT_EQ(run_main("3x", "herc").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(screen_text(24), ROW24);
  EXPECT_EQ(screen_text(25), STEPPING_ROW);
  expect_row_colour(23, 1, 77, 1);
  expect_row_colour(24, 1, 80, 1);
}

class DrawKey : public ::testing::TestWithParam<const char*> {};

// One drawing: the sky, "klaar  " in green at columns 74-80, the latitude field open again and
// the cursor box at rest in the frame centre.
TEST_P(DrawKey, MakesOneDrawingAndReopensTheLatitudeField) {
  ASSERT_EQ(run_main(std::string("2x") + GetParam()).exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(screen_text(23, 74, 80), "klaar  ");
  expect_row_colour(23, 74, 80, 2);
  expect_row_colour(23, 11, 13, 2);
  EXPECT_EQ(current_field, 0);
  EXPECT_NE(ScreenStarTable[1].constellation, 0);
  EXPECT_EQ(cursor.x, 317);
  EXPECT_EQ(cursor.y, 208);
  EXPECT_EQ(cursor.height, 7);
  EXPECT_EQ(cursor_background.size(), pc::imagesize(317, 208, 323, 214));
  EXPECT_FALSE(area_black(5, 1, 634, 419)); // stars
}

INSTANTIATE_TEST_SUITE_P(Keys, DrawKey, ::testing::Values("{F1}", "D", "d"));

// On a two-page display the word "tekenen" goes to the page on view before the drawing, and the
// finished picture replaces that page with "klaar  ".
TEST(SingleDrawing, TekenenStaysOnThePageThatWasOnView) {
  ASSERT_EQ(run_main("1x{F1}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(screen_text(23, 74, 80, 0), "tekenen");
  expect_row_colour(23, 74, 80, 6, 0);
  EXPECT_EQ(screen_text(23, 74, 80, 1), "klaar  ");
  expect_row_colour(23, 74, 80, 2, 1);
}

// Keys that no handler serves are dropped: F3, "G", Ins and Esc reaching the loop after an arrow
// ended the latitude edit; the following F1 still draws.
TEST(MainLoop, UnservedKeysAreDropped) {
  const ReplayOutcome outcome = run_main("2x{Up}{F3}G{Ins}{Esc}{F1}");
  EXPECT_EQ(outcome.exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(outcome.keys_left, 0);
  EXPECT_EQ(screen_text(23, 74, 80), "klaar  ");
}

TEST(RowHiding, DelBlanksTheThreeRowsAndSwallowsOtherKeys) {
  ASSERT_EQ(run_main("2x{F1}{Del}ab{F1}{Tab}{Del}5").exit_code, KEYS_RAN_OUT);
  EXPECT_TRUE(area_black(0, cell_top(23), 639, 479));
  EXPECT_FALSE(area_black(5, 1, 634, 419)); // the picture stays
  EXPECT_EQ(settings.latitude, 52);
}

class RowHidingEnd : public ::testing::TestWithParam<const char*> {};

// Ins or Esc brings the rows back from their buffers; the status word is not redrawn, the cursor
// box rests in the frame centre and the latitude field opens.
TEST_P(RowHidingEnd, BringsTheRowsBackAndOpensTheLatitudeField) {
  ASSERT_EQ(run_main(std::string("2x{F1}{Left}{Del}") + GetParam()).exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(screen_text(23, 1, 73), ROW23_START.substr(0, 73));
  EXPECT_TRUE(area_black(cell_left(74), cell_top(23), 639, cell_top(24) - 1));
  EXPECT_EQ(screen_text(24), ROW24);
  EXPECT_EQ(screen_text(25), KEY_HELP_LINE);
  expect_row_colour(23, 11, 13, 2);
  expect_row_colour(24, 1, 80, 7);
  EXPECT_EQ(current_field, 0);
  EXPECT_EQ(cursor.x, 317);
  EXPECT_EQ(cursor.y, 208);
}

INSTANTIATE_TEST_SUITE_P(Keys, RowHidingEnd, ::testing::Values("{Ins}", "{Esc}"));

TEST(RowHiding, TwoPageDisplayHidesTheRowsOfThePageOnView) {
  ASSERT_EQ(run_main("1x{F1}{Del}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(pc::graphics_view().visual_page, 1);
  EXPECT_TRUE(area_black(0, cell_top(23), 639, 349, 1));
  EXPECT_EQ(screen_text(24, 1, 80, 0), ROW24); // the other page keeps its rows
}

TEST(Ending, PictureStaysUntilAKeyAfterEnd) {
  const ReplayOutcome outcome = run_main("2x{F1}{End}");
  EXPECT_EQ(outcome.exit_code, KEYS_RAN_OUT);
  EXPECT_TRUE(pc::graphics_view().graphics_mode);
  EXPECT_EQ(screen_text(23, 74, 80), "klaar  ");
  EXPECT_TRUE(cursor_background.empty()); // released when the loop ended
}

TEST(Ending, ClosingScreenWaitsForAKeyWithTheCursorParked) {
  const ReplayOutcome outcome = run_main("2x{F1}{End}k");
  EXPECT_EQ(outcome.exit_code, KEYS_RAN_OUT);
  EXPECT_FALSE(pc::graphics_view().graphics_mode);
  EXPECT_EQ(console_text(1), std::string(80, ' '));
  EXPECT_EQ(console_text(24), std::string(80, ' '));
  EXPECT_EQ(console_text(25, 1, 55), screen_rows("closing_screen.txt")[25]);
  EXPECT_EQ(console_text(2, 1, 2), "  ");
  const pc::ConsoleView v = pc::console_view();
  EXPECT_EQ(v.cursor_column, 80);
  EXPECT_EQ(v.cursor_row, 25);
}

TEST(Ending, LastKeyClearsTheScreenAndExitsWithZero) {
  const ReplayOutcome outcome = run_main("2x{End}kq");
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.keys_left, 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(console_text(row), std::string(80, ' ')) << row;
}

TEST(Ending, TwoPageDisplayEndsTheSameWay) {
  const ReplayOutcome outcome = run_main("1x{F1}{F1}{End}kq");
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(geometry.page_counter, 2);
}

// Thousands of drawings, each followed by the resting cursor box, hold the same memory as one:
// a single cursor background at any time.
TEST(Memory, ThousandsOfDrawingsHoldOneCursorBackground) {
  ASSERT_EQ(run_main("2x{F1}").exit_code, KEYS_RAN_OUT);
  const std::size_t box = pc::imagesize(317, 208, 323, 214);
  draw_sky();
  centre_cursor();
  const long long after_first = live_heap_bytes();
  for (int i = 0; i < 3000; ++i) {
    draw_sky();
    centre_cursor();
    ASSERT_EQ(cursor_background.size(), box);
  }
  EXPECT_EQ(live_heap_bytes(), after_first);
}

TEST(Memory, LongScriptedSessionEndsWithTheMemoryOfAShortOne) {
  const auto live_after = [](const std::string& keys) {
    {
      const ReplayOutcome outcome = run_main(keys);
      EXPECT_EQ(outcome.exit_code, KEYS_RAN_OUT);
    }
    return live_heap_bytes();
  };
  // Scripts of the same length, since the backend keeps its script: one drawing and keys that
  // the latitude field ignores, or two thousand drawings and row hidings.
  const std::string one_drawing = "2x{F1}{Del}{Esc}" + repeat("q", 3 * 1999);
  const std::string many_drawings = "2x" + repeat("{F1}{Del}{Esc}", 2000);
  live_after(one_drawing); // first run: the lazily built state of the layer
  const long long short_session = live_after(one_drawing);
  const long long long_session = live_after(many_drawings);
  EXPECT_EQ(long_session, short_session);
}

} // namespace
