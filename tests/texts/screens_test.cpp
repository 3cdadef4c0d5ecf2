// The driver-choice, intro and closing screens, cell by cell on the text console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/console_cells.h"
#include "support/screen_texts.h"
#include "texts/screens.h"

namespace {

// Every character written on the row from the given column on is in that colour, on black.
void expect_text_colour(int row, int colour, int from_column = 1) {
  for (int column = from_column; column <= pc::TEXT_COLUMNS; ++column) {
    if (cell_at(column, row).ch != ' ') {
      EXPECT_EQ(colour_at(column, row), colour) << "column " << column << ", row " << row;
    }
    EXPECT_EQ(cell_at(column, row).attr >> 4, 0) << "column " << column << ", row " << row;
  }
}

TEST(DriverChoiceScreen, LinesInColumnTwentyAndTheCursorBelow) {
  fresh_console();
  show_driver_choice_screen();
  const std::string indent(19, ' ');
  for (int row = 1; row <= 25; ++row) {
    const std::string text = row_utf8(row);
    switch (row) {
    case 8:
      EXPECT_EQ(text.rfind(indent + "Hemelkam 1.6 ", 0), 0u) << text;
      break;
    case 11: EXPECT_EQ(text, indent + "Geef aan welke monitor driver u wilt gebruiken:"); break;
    case 13: EXPECT_EQ(text, indent + "  1 = EGA driver (met automatische stappen)"); break;
    case 15: EXPECT_EQ(text, indent + "  2 = VGA driver (zonder automatische stappen)"); break;
    case 17: EXPECT_EQ(text, indent + "  3 = Automatische detectie"); break;
    case 24:
      EXPECT_EQ(text.rfind(indent, 0), 0u);
      EXPECT_GT(text.size(), indent.size() + 10) << "the credit line";
      break;
    default: EXPECT_EQ(text, "") << "row " << row;
    }
    expect_text_colour(row, 7);
  }
  EXPECT_EQ(pc::console_view().cursor_column, 1);
  EXPECT_EQ(pc::console_view().cursor_row, 25);
}

TEST(IntroScreen, TextsAtTheirPlaces) {
  fresh_console();
  show_intro_screen();
  const std::vector<std::string> expected = screen_rows("intro_screen.txt");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(row_utf8(row), expected[row]) << "row " << row;

  // The ranges of rows 7 to 15 end in column 74; the degree sign is byte 0xF8.
  for (int row = 7; row <= 15; ++row) {
    EXPECT_EQ(cell_at(74, row).ch, ')') << "row " << row;
    EXPECT_EQ(cell_at(75, row).ch, ' ') << "row " << row;
  }
  EXPECT_EQ(cell_at(73, 7).ch, 0xF8);
  // The key legend starts in column 28; the arrows are bytes 0x18 to 0x1B.
  for (int row = 17; row <= 24; ++row) EXPECT_NE(cell_at(28, row).ch, ' ') << "row " << row;
  for (int row = 17; row <= 24; ++row) EXPECT_EQ(cell_at(27, row).ch, ' ') << "row " << row;
  EXPECT_EQ(row_text(23, 28, 31), "\x18\x19\x1A\x1B");
  EXPECT_EQ(row_text(5), std::string(80, ' '));
}

TEST(IntroScreen, BulletsInThePlanetColoursAndTheRestLightGrey) {
  fresh_console();
  show_intro_screen();
  const struct {
    int row, colour;
  } bullets[] = {{17, 13}, {18, 14}, {19, 12}, {20, 11}, {21, 10}, {22, 2}, {23, 9}, {24, 6}};
  for (const auto& b : bullets) {
    EXPECT_EQ(cell_at(1, b.row).ch, 0xFE) << "row " << b.row;
    EXPECT_EQ(colour_at(1, b.row), b.colour) << "row " << b.row;
    expect_text_colour(b.row, 7, 2);
  }
  for (int row = 1; row <= 16; ++row) expect_text_colour(row, 7);
  expect_text_colour(25, 7);
}

TEST(IntroScreen, CursorWaitsAfterThePrompt) {
  fresh_console();
  show_intro_screen();
  const int prompt_length = 19 + 36;
  EXPECT_EQ(pc::console_view().cursor_column, prompt_length + 1);
  EXPECT_EQ(pc::console_view().cursor_row, 25);
}

TEST(ClosingScreen, ClearsTheScreenAndLeavesRowsOneAndTwentyFourBlank) {
  pc::reset_console();
  pc::textcolor(12);
  pc::textbackground(1);
  for (int row = 1; row <= 25; ++row) {
    pc::gotoxy(1, row);
    pc::write(std::string(79, 'X'));
  }
  show_closing_screen();
  EXPECT_EQ(row_text(1), std::string(80, ' '));
  EXPECT_EQ(row_text(24), std::string(80, ' '));
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column)
      ASSERT_NE(cell_at(column, row).ch, 'X') << "column " << column << ", row " << row;
    expect_text_colour(row, 7);
  }
  EXPECT_EQ(row_utf8(25), screen_rows("closing_screen.txt")[25]);
  EXPECT_EQ(pc::console_view().cursor_column, 80);
  EXPECT_EQ(pc::console_view().cursor_row, 25);
}

TEST(ClosingScreen, TextsAtTheirPlaces) {
  fresh_console();
  show_closing_screen();
  const std::vector<std::string> expected = screen_rows("closing_screen.txt");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(row_utf8(row), expected[row]) << "row " << row;
  // The Greek letter is the code page's alpha, byte 0xE0.
  EXPECT_EQ(cell_at(25, 8).ch, 0xE0);
}

// 22 lines in paragraphs of 4, 4, 5, 4, 2 and 3, each first line indented by two blanks.
TEST(ClosingScreen, SixParagraphsOfProse) {
  fresh_console();
  show_closing_screen();
  const int paragraph_starts[] = {2, 6, 10, 15, 19, 21};
  int next_start = 0;
  std::string all_text;
  for (int row = 2; row <= 23; ++row) {
    const std::string text = row_trimmed(row);
    ASSERT_GT(text.size(), 2u) << "row " << row << " is empty";
    const bool starts_paragraph = next_start < 6 && paragraph_starts[next_start] == row;
    if (starts_paragraph) {
      EXPECT_EQ(text.substr(0, 3).find_first_not_of(' '), 2u) << "row " << row;
      ++next_start;
    } else {
      EXPECT_NE(text[0], ' ') << "row " << row;
    }
    all_text += pc::cp437_to_utf8(text) + " ";
  }
  for (const char* reference :
       {"Psalm 147:4", "Jesaja 40:26", "Job 9:9", "Job 38:31-32", "Amos 5:8"})
    EXPECT_NE(all_text.find(reference), std::string::npos) << reference;

  // The last paragraph tells what the program does, in the words of the intro screen.
  const std::string last_paragraph = row_trimmed(21).substr(2) + " " + row_trimmed(22) + " " +
                                     row_trimmed(23);
  EXPECT_EQ(last_paragraph,
            "Dit programma toont alle sterrenbeelden vanaf iedere positie op aarde en op elk "
            "tijdstip tussen 9999 voor Christus en 99999 AD. U kunt elk sterrenbeeld doen "
            "oplichten en de naam en verdere informatie ervan opvragen.");
}

} // namespace
