// The framed page: scrolling and its clamps, keys that only redraw, the frame and the footer, and
// the screen that stays after Esc.
#include <gtest/gtest.h>

#include <string>

#include "help_screen.h"

namespace {

// Every row of the page shows the manual from `top` on, each line inside the frame.
::testing::AssertionResult page_shows(int top) {
  for (int row = 2; row <= 23; ++row) {
    const int n = top + row - 2;
    const std::string shown = row_text(row, 2, 79);
    if (shown != framed_line(n))
      return ::testing::AssertionFailure()
             << "row " << row << " should show line " << n << " \"" << framed_line(n)
             << "\" but shows \"" << shown << "\"";
  }
  return ::testing::AssertionSuccess();
}

struct ScrollCase {
  const char* keys;
  int top;
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.keys; }

class Scrolling : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(Scrolling, ShowsTheExpectedPage) {
  const ScrollCase& c = GetParam();
  const ReplayOutcome outcome = run_help(std::string(c.keys) + "{Esc}");
  ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.keys_left, 0);
  EXPECT_EQ(outcome.bells, 0);
  EXPECT_EQ(helpview::viewer.top_line, c.top);
  EXPECT_TRUE(page_shows(c.top));
}

// 77 lines: the last page starts at line 56. "{PgDn}{Down}x7" reaches line 30.
INSTANTIATE_TEST_SUITE_P(
    Keys, Scrolling,
    ::testing::Values(ScrollCase{"", 1}, ScrollCase{"{Home}", 1}, ScrollCase{"{Up}", 1},
                      ScrollCase{"{PgUp}", 1}, ScrollCase{"{Down}", 2}, ScrollCase{"{PgDn}", 23},
                      ScrollCase{"{PgDn}{Up}", 22}, ScrollCase{"{PgDn}{PgUp}", 1},
                      ScrollCase{"{PgDn}{PgDn}{PgUp}{Home}", 1}, ScrollCase{"{End}", 56},
                      ScrollCase{"{End}{Down}", 56}, ScrollCase{"{End}{PgDn}", 56},
                      ScrollCase{"{End}{Up}", 55}, ScrollCase{"{End}{PgUp}", 34},
                      ScrollCase{"{PgDn}{PgDn}{PgDn}", 56},
                      ScrollCase{"{PgDn}{Down}{Down}{Down}{Down}{Down}{Down}{Down}", 30},
                      ScrollCase{"{PgDn}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{PgDn}", 52},
                      ScrollCase{"{PgDn}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{PgDn}{PgDn}", 56},
                      ScrollCase{"{End}{Down}{Down}{Up}", 55}));

TEST(Scrolling, LastPageEndsWithTheLastLine) {
  ASSERT_EQ(run_help("{End}{Esc}").exit_code, 0);
  EXPECT_EQ(row_text(23, 2, 79), framed_line(77));
  EXPECT_EQ(row_text(2, 2, 79), framed_line(56));
}

// Keys that neither scroll nor print leave the page as it was and ring nothing.
TEST(OtherKeys, OnlyRedrawTheSamePage) {
  const ReplayOutcome outcome = run_help(
      "{PgDn}{F1}{F2}{F10}{Enter}{Tab}{S-Tab}{Left}{Right}{Ins}{Del}{BS}{Space}xQ1{{{Esc}");
  ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.keys_left, 0);
  EXPECT_EQ(outcome.bells, 0);
  EXPECT_TRUE(page_shows(23));
}

// The program waits for the next key with the page on the screen; without one the run stops.
TEST(Keys, ViewerWaitsForAKeyAfterEveryPage) {
  const ReplayOutcome outcome = run_help("{PgDn}");
  EXPECT_EQ(outcome.exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(outcome.keys_left, 0);
  EXPECT_TRUE(page_shows(23));
}

// Only Esc ends the program, with exit code 0; the keys after it are never read.
TEST(Keys, EscEndsWithTheScreenKept) {
  const ReplayOutcome outcome = run_help("{Down}{Esc}{Down}{Down}");
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.keys_left, 2);
  EXPECT_TRUE(page_shows(2));
  EXPECT_EQ(cell_at(1, 1).ch, 0xC9);
  const pc::ConsoleView view = pc::console_view();
  EXPECT_EQ(view.cursor_column, 80);
  EXPECT_EQ(view.cursor_row, 25);
}

TEST(Frame, CornersBarsAndFooter) {
  ASSERT_EQ(run_help("{Esc}").exit_code, 0);
  EXPECT_EQ(cell_at(1, 1).ch, 0xC9);
  EXPECT_EQ(cell_at(80, 1).ch, 0xBB);
  EXPECT_EQ(cell_at(1, 24).ch, 0xC8);
  EXPECT_EQ(cell_at(80, 24).ch, 0xBC);
  EXPECT_EQ(row_text(1, 2, 79), std::string(78, '\xCD'));
  EXPECT_EQ(row_text(24, 2, 79), std::string(78, '\xCD'));
  for (int row = 2; row <= 23; ++row) {
    EXPECT_EQ(cell_at(1, row).ch, 0xBA) << "row " << row;
    EXPECT_EQ(cell_at(80, row).ch, 0xBA) << "row " << row;
  }
  EXPECT_EQ(row_text(25),
            "   Gebruik PgUp, PgDn, \x18, \x19, Home en End om te scrollen,  P=Print,  Esc=Stop    ");
}

// Light grey on black wherever something is written; the blanks that only clearing touched
// are black on black.
TEST(Frame, Colours) {
  ASSERT_EQ(run_help("{Esc}").exit_code, 0);
  constexpr int LIGHT_GREY = 7, BLACK = 0;
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(cell_at(column, 1).attr, LIGHT_GREY) << "column " << column;
    EXPECT_EQ(cell_at(column, 24).attr, LIGHT_GREY) << "column " << column;
  }
  for (int row = 2; row <= 23; ++row) {
    EXPECT_EQ(cell_at(1, row).attr, LIGHT_GREY);
    EXPECT_EQ(cell_at(80, row).attr, LIGHT_GREY);
  }
  for (int column = 1; column <= 76; ++column) EXPECT_EQ(cell_at(column, 25).attr, LIGHT_GREY);
  for (int column = 77; column <= 80; ++column) EXPECT_EQ(cell_at(column, 25).attr, BLACK);
  // Line 1 fills its row up to its length; the rest of the row inside the frame is cleared.
  const std::size_t length = helpview::help_text.help_lines[1].size();
  for (int column = 2; column <= 79; ++column) {
    const bool written = static_cast<std::size_t>(column - 1) <= length;
    EXPECT_EQ(cell_at(column, 2).attr, written ? LIGHT_GREY : BLACK) << "column " << column;
  }
  // Line 7 holds a single blank.
  EXPECT_EQ(cell_at(2, 8).attr, LIGHT_GREY);
  EXPECT_EQ(cell_at(3, 8).attr, BLACK);
}

} // namespace

namespace {

// The manual in English: the first page inside the same frame, the English footer, and End
// stopping at the last page of the English manual (at most 77 lines).
TEST(English, FirstPageFrameAndFooter) {
  ASSERT_EQ(run_help("{Esc}", {"--lang", "en"}).exit_code, 0);
  const char* first_page[22] = {
      "   Hemelkam 1.6 first asks which display you want to use. Key 1 chooses EGA",
      "(640 x 350 dots, two video pages and a third input row for the automatic",
      "stepping), key 2 chooses VGA (640 x 480 dots, without automatic stepping),",
      "and key 3 or any other key lets the program choose the best mode itself. Then",
      "a help screen shows the settings, the keys and the colours of the planets; a",
      "key brings you to the drawing screen.",
      "",
      "   F1 or D draws the starry sky. With the arrow keys you then move the little",
      "cursor cross \"+\" over the photograph. F2 or F lights up the constellation",
      "with a star nearest the cursor; F3 or G then gives its name and F4 or H",
      "further information, with the Greek letters of its stars. Esc or an arrow",
      "key takes it all away again.",
      "",
      "   Below the photograph are the input fields; the field that is open is green.",
      "What you type replaces the old contents. You correct a mistake with",
      "Backspace, with the space bar, or with Esc, which brings back the old",
      "contents. Tab and Enter go to the next field, Shift-Tab to the previous one.",
      "A field with an invalid entry, such as two minus signs, beeps and stays open.",
      "After each drawing the latitude field is open.",
      "",
      "   Latitude: the geographic latitude of where you stand, in whole degrees,",
      "south negative. For the Netherlands it is 52 (the start value), for Paris 49",
  };
  for (int row = 2; row <= 23; ++row) {
    EXPECT_EQ(row_trimmed(row, 2, 79), first_page[row - 2]) << "row " << row;
    EXPECT_EQ(cell_at(1, row).ch, 0xBA) << "row " << row;
    EXPECT_EQ(cell_at(80, row).ch, 0xBA) << "row " << row;
  }
  EXPECT_EQ(row_text(25),
            "   Use PgUp, PgDn, \x18, \x19, Home and End to scroll,  P=Print,  Esc=Stop" +
                std::string(12, ' '));
  EXPECT_GE(helpview::help_text.help_line_count, 60);
  EXPECT_LE(helpview::help_text.help_line_count, 77);
  // End shows the last 22 lines of the English manual.
  ASSERT_EQ(run_help("{End}{Esc}", {"--lang", "en"}).exit_code, 0);
  EXPECT_EQ(row_trimmed(23, 2, 79), "because some keyboards keep the function keys for themselves.");
}

} // namespace
