// The text console: the start state, writing with wrapping and scrolling inside a window, clrscr
// of a window, the control characters and the bell.
#include <gtest/gtest.h>

#include "layer.h"
#include "platform/backends/headless.h"
#include "platform/console.h"
#include "support/console_cells.h"

namespace {

// Characters of the screen area left..right x top..bottom (from 1), one line per row.
std::string cells(int left, int top, int right, int bottom) {
  std::string out;
  for (int row = top; row <= bottom; ++row) out += row_text(row, left, right) + '\n';
  return out;
}

int attr(int column, int row) { return cell_at(column, row).attr; }

class Console : public ::testing::Test {
protected:
  void SetUp() override { fresh_layer(); }
};

TEST_F(Console, StartsBlankInLightGreyWithTheCursorHome) {
  pc::reset_console();
  const pc::ConsoleView v = pc::console_view();
  for (int i = 0; i < 80 * 25; ++i) {
    ASSERT_EQ(v.cells[i].ch, ' ') << i;
    ASSERT_EQ(v.cells[i].attr, 7) << i;
  }
  EXPECT_EQ(v.cursor_column, 1);
  EXPECT_EQ(v.cursor_row, 1);
}

// A window of 5 columns and 3 rows at columns 3..7, rows 2..4, pictured with a border of one cell.
class SmallWindow : public Console {
protected:
  void SetUp() override {
    Console::SetUp();
    for (int row = 1; row <= 5; ++row) {
      pc::gotoxy(1, row);
      pc::write("#########");
    }
    pc::window(3, 2, 7, 4);
    pc::clrscr();
  }
  static std::string framed() { return cells(2, 1, 8, 5); }
};

TEST_F(SmallWindow, WriteWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  pc::write("abcdefghij");
  EXPECT_EQ(framed(), grid({"#######", "#abcde#", "#fghij#", "#     #", "#######"}));
  EXPECT_EQ(pc::wherex(), 1);
  EXPECT_EQ(pc::wherey(), 3) << "writing the last column moves to the next line at once";
  pc::write("klmnopq");
  EXPECT_EQ(framed(), grid({"#######", "#fghij#", "#klmno#", "#pq   #", "#######"}));
  EXPECT_EQ(pc::wherex(), 3);
  EXPECT_EQ(pc::wherey(), 3);
}

TEST_F(SmallWindow, WritelnEndsTheLineAndScrollsInsideTheWindowOnly) {
  pc::writeln("one");
  pc::writeln("two");
  EXPECT_EQ(framed(), grid({"#######", "#one  #", "#two  #", "#     #", "#######"}));
  pc::writeln("ab");
  EXPECT_EQ(framed(), grid({"#######", "#two  #", "#ab   #", "#     #", "#######"}));
  // A full row wraps at once, and the line end after it scrolls once more.
  pc::writeln("three");
  EXPECT_EQ(framed(), grid({"#######", "#three#", "#     #", "#     #", "#######"}));
  EXPECT_EQ(pc::wherex(), 1);
  EXPECT_EQ(pc::wherey(), 3);
}

TEST_F(SmallWindow, ScrolledInLineTakesTheCurrentColours) {
  pc::textcolor(14);
  pc::textbackground(1);
  pc::write("abcdefghijklmno");
  EXPECT_EQ(attr(3, 4), 14 + 16 * 1);
  EXPECT_EQ(attr(3, 5), 7) << "outside the window nothing changes";
}

TEST_F(SmallWindow, ClrscrClearsOnlyTheWindowInTheBackgroundColour) {
  pc::write("abc");
  pc::textbackground(4);
  pc::clrscr();
  EXPECT_EQ(framed(), grid({"#######", "#     #", "#     #", "#     #", "#######"}));
  EXPECT_EQ(attr(3, 2), 7 + 16 * 4);
  EXPECT_EQ(attr(7, 4), 7 + 16 * 4);
  EXPECT_EQ(attr(2, 2), 7);
  EXPECT_EQ(pc::wherex(), 1);
  EXPECT_EQ(pc::wherey(), 1);
  EXPECT_EQ(pc::console_view().cursor_column, 3);
  EXPECT_EQ(pc::console_view().cursor_row, 2);
}

TEST_F(SmallWindow, GotoxyIsRelativeAndIgnoredOutside) {
  pc::gotoxy(2, 1);
  pc::write("x");
  pc::gotoxy(6, 1);
  pc::gotoxy(1, 4);
  pc::gotoxy(0, 1);
  pc::write("y");
  EXPECT_EQ(framed(), grid({"#######", "# xy  #", "#     #", "#     #", "#######"}));
  pc::gotoxy(5, 3);
  EXPECT_EQ(pc::console_view().cursor_column, 7);
  EXPECT_EQ(pc::console_view().cursor_row, 4);
}

TEST_F(SmallWindow, ControlCharacters) {
  pc::write("ab\bX");
  EXPECT_EQ(cells(3, 2, 7, 2), "aX   \n");
  pc::write("\b\b\b\bY"); // backspace stops at the window's first column
  EXPECT_EQ(cells(3, 2, 7, 2), "YX   \n");
  pc::write("\r1\n2");
  EXPECT_EQ(cells(3, 2, 7, 3), grid({"1X   ", " 2   "})) << "a line feed keeps the column";
}

TEST_F(Console, BellRingsAndDrawsNothing) {
  pc::write("a\ab");
  pc::bell();
  pc::writeln("\a");
  EXPECT_EQ(cells(1, 1, 3, 1), "ab \n");
  EXPECT_EQ(pc::headless_result().bells, 3);
}

TEST_F(Console, OtherControlCodesAreGlyphs) {
  pc::write(std::string("\x01\x1b\x00", 3));
  EXPECT_EQ(cells(1, 1, 3, 1), std::string("\x01\x1b\x00\n", 4));
}

TEST_F(Console, WritingTheLastCellScrollsTheWholeScreen) {
  pc::gotoxy(1, 1);
  pc::write("top");
  pc::gotoxy(80, 25);
  pc::write("z");
  EXPECT_EQ(cells(1, 1, 3, 1), "   \n");
  EXPECT_EQ(cells(80, 24, 80, 25), "z\n \n");
  EXPECT_EQ(pc::wherex(), 1);
  EXPECT_EQ(pc::wherey(), 25);
}

TEST_F(Console, WindowOffTheScreenIsIgnored) {
  pc::window(3, 3, 10, 10);
  const int bad[][4] = {{0, 1, 10, 10}, {1, 0, 10, 10}, {1, 1, 81, 10}, {1, 1, 10, 26}, {5, 1, 4, 10}};
  for (const auto& b : bad) pc::window(b[0], b[1], b[2], b[3]);
  pc::gotoxy(8, 8);
  EXPECT_EQ(pc::console_view().cursor_column, 10);
  EXPECT_EQ(pc::console_view().cursor_row, 10);
  pc::gotoxy(9, 1);
  EXPECT_EQ(pc::wherex(), 8) << "still the 8 x 8 window";
}

TEST_F(Console, ColoursAreMaskedToTheirRanges) {
  pc::textcolor(15 + 16);
  pc::textbackground(7 + 8);
  pc::write("c");
  EXPECT_EQ(attr(1, 1), 15 + 16 * 7);
}

} // namespace
