// The manual's own shape: 77 lines that fit the frame, paragraphs, the planet colour table, the
// footer; and the line table that refuses a 201st line.
#include <gtest/gtest.h>

#include <string>

#include "helpview/help.h"
#include "platform/backend.h"
#include "platform/backends/headless.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tools/replay/session.h"

namespace {

using helpview::help_text;

class Manual : public ::testing::Test {
protected:
  void SetUp() override {
    helpview::reset_help_state();
    helpview::build_help_lines();
  }
  static const std::string& line(int n) { return help_text.help_lines.at(static_cast<std::size_t>(n)); }
};

TEST_F(Manual, HasSeventySevenLinesThatFitTheFrame) {
  ASSERT_EQ(help_text.help_line_count, 77);
  for (int n = 1; n <= 77; ++n) {
    EXPECT_GE(line(n).size(), 1u) << "line " << n;
    EXPECT_LE(line(n).size(), 78u) << "line " << n;
    // A control character would move the console cursor instead of showing a glyph.
    for (const char ch : line(n))
      EXPECT_GE(static_cast<unsigned char>(ch), 32u) << "line " << n << ": \"" << line(n) << "\"";
  }
  for (int n = 78; n <= 200; ++n) EXPECT_TRUE(line(n).empty());
}

// The first line and every line after a line holding one blank open a paragraph.
TEST_F(Manual, ParagraphsBeginWithThreeBlanks) {
  int separators = 0;
  EXPECT_EQ(line(1).substr(0, 4).find_first_not_of(' '), 3u);
  for (int n = 2; n <= 77; ++n) {
    if (line(n - 1) != " ") continue;
    ++separators;
    EXPECT_EQ(line(n).find_first_not_of(' '), 3u) << "line " << n << ": \"" << line(n) << "\"";
  }
  EXPECT_GE(separators, 10);
  // A paragraph's other lines start at the left edge; only the table is indented further.
  for (int n = 2; n <= 77; ++n) {
    if (line(n - 1) == " " || line(n) == " " || (n >= 51 && n <= 55)) continue;
    EXPECT_NE(line(n)[0], ' ') << "line " << n << ": \"" << line(n) << "\"";
  }
}

// Each row of the table: a colour, its planet, a second colour, its planet, in this order.
TEST_F(Manual, PlanetColourTableIsLinesFiftyOneToFiftyFive) {
  const char* const table[5][4] = {{"Kleur", "Planeet", "Kleur", "Planeet"},
                                   {"Geel", "Venus", "Helder groen", "Saturnus"},
                                   {"Violet", "Mercurius", "Groen", "Uranus"},
                                   {"Rood", "Mars", "Blauw", "Neptunus"},
                                   {"Blauwgroen", "Jupiter", "Bruin", "Pluto"}};
  std::size_t columns[4] = {};
  for (int r = 0; r < 5; ++r) {
    const std::string& row = line(51 + r);
    std::size_t at = 0;
    for (int c = 0; c < 4; ++c) {
      const std::size_t found = row.find(table[r][c], at);
      ASSERT_NE(found, std::string::npos) << "line " << 51 + r << " lacks " << table[r][c];
      if (r == 0) columns[c] = found;
      EXPECT_EQ(found, columns[c]) << "line " << 51 + r << ": " << table[r][c] << " out of its column";
      at = found + std::string(table[r][c]).size();
    }
    EXPECT_EQ(row.find_first_not_of(' ', at), std::string::npos) << "line " << 51 + r;
  }
}

// Code page 437: the degree sign is 0xF8, never the two bytes of UTF-8.
TEST_F(Manual, IsCodePage437) {
  int degrees = 0;
  for (int n = 1; n <= 77; ++n)
    for (const char ch : line(n)) {
      EXPECT_NE(static_cast<unsigned char>(ch), 0xC2u) << "line " << n;
      if (static_cast<unsigned char>(ch) == 0xF8) ++degrees;
    }
  EXPECT_GE(degrees, 2);
}

TEST_F(Manual, FooterIsTheKeyHelpLine) {
  EXPECT_EQ(help_text.help_footer,
            "   Gebruik PgUp, PgDn, \x18, \x19, Home en End om te scrollen,  P=Print,  Esc=Stop");
  EXPECT_EQ(help_text.help_footer.size(), 76u);
}

// The table holds 200 lines; the 201st ends the program with exit code 1 and is not stored.
TEST(LineTable, TwoHundredAndFirstLineEndsWithExitCodeOne) {
  helpview::reset_help_state();
  for (int n = 1; n <= 200; ++n) helpview::append_help_line("regel " + std::to_string(n));
  EXPECT_EQ(help_text.help_line_count, 200);
  EXPECT_EQ(help_text.help_lines[200], "regel 200");
  try {
    helpview::append_help_line("regel 201");
    FAIL() << "the 201st line was taken";
  } catch (const pc::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 1);
  }
  EXPECT_EQ(help_text.help_line_count, 200);
}

// The manual joins whatever the table already holds: 123 more lines fit, 124 do not.
TEST(LineTable, ManualThatOverfillsTheTableEndsTheProgram) {
  helpview::reset_help_state();
  for (int n = 1; n <= 123; ++n) helpview::append_help_line("x");
  helpview::build_help_lines();
  EXPECT_EQ(help_text.help_line_count, 200);

  helpview::reset_help_state();
  for (int n = 1; n <= 124; ++n) helpview::append_help_line("x");
  EXPECT_THROW(helpview::build_help_lines(), pc::ProgramExit);
}

// A line longer than the inside of the frame is cut to 78 characters.
TEST(LineTable, LongLineIsCutToTheFrame) {
  helpview::reset_help_state();
  helpview::append_help_line(std::string(100, 'a'));
  EXPECT_EQ(help_text.help_lines[1], std::string(78, 'a'));
}

// Run on the headless backend: the overfull table ends the viewer before anything is drawn.
TEST(LineTable, OverfullManualEndsTheRunBeforeDrawing) {
  pc::reset_console();
  pc::reset_keyboard();
  replay::install_session(replay::Setup{}, nullptr);
  helpview::reset_help_state();
  for (int n = 1; n <= 124; ++n) helpview::append_help_line("x");
  EXPECT_EQ(helpview::run_hemelkam_help(), 1);
  const pc::ConsoleView view = pc::console_view();
  for (int i = 0; i < pc::TEXT_COLUMNS * pc::TEXT_ROWS; ++i) ASSERT_EQ(view.cells[i].ch, ' ');
}

} // namespace
