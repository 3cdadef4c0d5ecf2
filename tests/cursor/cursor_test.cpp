// The "+" cursor: its box and steps on each display, the cross over the saved background, and the
// four limits, where a refused move still shows the cross and reads the next key.
#include "cursor_fixture.h"

namespace {

// The cross over the box at (cursor.x, cursor.y): colour `cross` on column 3 and the middle row,
// elsewhere the saved background (a 4-byte header, then one byte per pixel).
void expect_cross_over_background(int cross) {
  ASSERT_EQ(cursor_background.size(), pc::imagesize(0, 0, 6, cursor.height - 1));
  for (int r = 0; r < cursor.height; ++r)
    for (int c = 0; c < 7; ++c) {
      const int below = cursor_background[4 + r * 7 + c];
      const int expected = c == 3 || r == cursor.height / 2 ? cross : below;
      EXPECT_EQ(pixel_at(cursor.x + c, cursor.y + r), expected) << "box pixel " << c << ", " << r;
    }
}

struct BoxCase {
  Display display;
  int start_x, start_y; // the box at rest in the frame centre
  int height;           // box height = vertical step
  int cross_colour;     // 3, or 1 on two-colour displays
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.display.name; }

class CursorBox : public ::testing::TestWithParam<BoxCase> {};

// One step right and one down from the resting place, then back: 7 pixels sideways, the box
// height up and down, the cross drawn at each place over what the picture holds there.
TEST_P(CursorBox, StepsByItsWidthAndHeight) {
  const BoxCase& t = GetParam();
  ASSERT_EQ(run_on(t.display, "{F1}{Right}{Down}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(cursor.height, t.height);
  EXPECT_EQ(cursor.x, t.start_x + 7);
  EXPECT_EQ(cursor.y, t.start_y + t.height);
  expect_cross_over_background(t.cross_colour);
  // The cross of the first step is gone: one cross is on the screen.
  if (t.cross_colour == 3) {
    EXPECT_EQ(count_colour(3, 0, 0, geometry.screen_width - 1, geometry.screen_height - 1),
              7 + t.height - 1);
  }

  ASSERT_EQ(run_on(t.display, "{F1}{Right}{Down}{Left}{Up}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(cursor.x, t.start_x);
  EXPECT_EQ(cursor.y, t.start_y);
  expect_cross_over_background(t.cross_colour);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, CursorBox,
    ::testing::Values(BoxCase{VGA480, 317, 208, 7, 3}, BoxCase{EGA350, 317, 152, 5, 3},
                      BoxCase{CGA200, 317, 87, 3, 1}, BoxCase{HERC348, 356, 153, 5, 1}),
    [](const auto& c) { return std::string(c.param.display.name); });

struct LimitCase {
  const char* name;
  Display display;
  int key;
  int x, y;                   // the box before the key
  int expected_x, expected_y; // and after it
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class CursorLimit : public ::testing::TestWithParam<LimitCase> {};

// At each limit the move is refused, the cross is shown in place and the next key is read; one
// pixel inside the limit the move is made.
TEST_P(CursorLimit, RefusedAtTheLimitMadeInsideIt) {
  const LimitCase& t = GetParam();
  start_after_drawing(t.display);
  show_cursor_at(t.x, t.y);
  last_key = static_cast<std::int16_t>(t.key);
  type_ahead({'q'});
  move_cursor();
  EXPECT_EQ(cursor.x, t.expected_x);
  EXPECT_EQ(cursor.y, t.expected_y);
  EXPECT_EQ(last_key, 'q');
  expect_cross_over_background(3);
  EXPECT_EQ(count_colour(3, 0, 0, geometry.screen_width - 1, geometry.frame_height),
            7 + cursor.height - 1); // one cross on the picture
}

// 640 x 480: box height 7, frame height 420, so the lowest box row is 420 - 14 = 406.
// 640 x 350: box height 5, frame height 306, lowest row 296. Sideways 640 - 13 = 627 and 6.
INSTANTIATE_TEST_SUITE_P(
    Edges, CursorLimit,
    ::testing::Values(
        LimitCase{"Vga480UpRefused", VGA480, key::Up, 100, 6, 100, 6},
        LimitCase{"Vga480UpToTheTop", VGA480, key::Up, 100, 7, 100, 0},
        LimitCase{"Vga480DownRefused", VGA480, key::Down, 100, 406, 100, 406},
        LimitCase{"Vga480DownToTheLowestBox", VGA480, key::Down, 100, 405, 100, 412},
        LimitCase{"Vga480RightRefused", VGA480, key::Right, 627, 100, 627, 100},
        LimitCase{"Vga480RightToTheEdge", VGA480, key::Right, 626, 100, 633, 100},
        LimitCase{"Vga480LeftRefused", VGA480, key::Left, 6, 100, 6, 100},
        LimitCase{"Vga480LeftToTheEdge", VGA480, key::Left, 7, 100, 0, 100},
        LimitCase{"Ega350UpRefused", EGA350, key::Up, 100, 4, 100, 4},
        LimitCase{"Ega350UpToTheTop", EGA350, key::Up, 100, 5, 100, 0},
        LimitCase{"Ega350DownRefused", EGA350, key::Down, 100, 296, 100, 296},
        LimitCase{"Ega350DownToTheLowestBox", EGA350, key::Down, 100, 295, 100, 300},
        LimitCase{"Ega350RightRefused", EGA350, key::Right, 627, 100, 627, 100},
        LimitCase{"Ega350LeftRefused", EGA350, key::Left, 6, 100, 6, 100}),
    [](const auto& c) { return std::string(c.param.name); });

// Before the first drawing the arrows move the cursor over the black picture area.
TEST(CursorBeforeTheFirstDrawing, MovesOverTheBlackArea) {
  ASSERT_EQ(run_main("2x{Left}{Left}{Up}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(cursor.x, 303);
  EXPECT_EQ(cursor.y, 201);
  EXPECT_EQ(count_colour(3, 0, 0, 639, 420), 7 + 6);
  expect_cross_over_background(3);
}

} // namespace
