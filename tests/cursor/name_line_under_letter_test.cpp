// A Greek letter that lands on the name line: the info panel opened from the name panel takes the
// name line away with it, letter and all, and looks as the info panel opened straight away does.
#include "cursor_fixture.h"

namespace {

struct LetterOnNameLine {
  const char* name;
  double view_direction; // looking at the horizon
  int cursor_star;       // a star of the constellation away from the panel's side
  int lettered_star;     // its star whose letter lies on the panel's first line
};

void PrintTo(const LetterOnNameLine& c, std::ostream* os) { *os << c.name; }

// VGA 640 x 480 at the defaults, looking at the horizon in the given direction, the cross on the
// cursor star. Returns the page without the cross.
Pages cross_on(const LetterOnNameLine& c) {
  start_after_drawing(VGA480);
  settings.view_direction = c.view_direction;
  settings.view_height = 0.0;
  settings.view_height_rad = 0.0;
  draw_sky();
  show_cursor_on_star(c.cursor_star);
  restore_cursor_background();
  Pages without_cross = take_pages();
  save_cursor_background();
  draw_cursor_cross(cursor);
  return without_cross;
}

class NameLineUnderALetter : public ::testing::TestWithParam<LetterOnNameLine> {};

// The fixture shows the case: the letter's 8 x 8 area reaches into the name line of the panel.
TEST_P(NameLineUnderALetter, TheLetterLiesOnTheNameLine) {
  const LetterOnNameLine& c = GetParam();
  cross_on(c);
  const int panel_x = cursor.x <= geometry.centre_x ? geometry.screen_width - 336 : 0;
  const ScreenPoint p = project_star(c.lettered_star);
  ASSERT_TRUE(p.visible);
  EXPECT_LE(p.y + 1, 14);
  EXPECT_GE(p.x + 8, panel_x);
  EXPECT_LE(p.x + 1, panel_x + 335);
  EXPECT_NE(StarCatalogue[c.lettered_star].letter, ' ');
  EXPECT_EQ(StarCatalogue[c.lettered_star].constellation, StarCatalogue[c.cursor_star].constellation);
  EXPECT_EQ(find_nearest_constellation(cursor.x, cursor.y), StarCatalogue[c.cursor_star].constellation);
}

TEST_P(NameLineUnderALetter, LeavesNoNameTextBehind) {
  const LetterOnNameLine& c = GetParam();
  const Pages expected = cross_on(c);
  type_ahead({key::F3, key::F4, key::Esc});
  look_up_constellation();
  EXPECT_TRUE(same_pages(expected, take_pages()));
}

TEST_P(NameLineUnderALetter, InfoPanelLooksAsWithoutTheNamePanel) {
  const LetterOnNameLine& c = GetParam();
  cross_on(c);
  type_ahead({key::F4});
  EXPECT_THROW(look_up_constellation(), pc::KeysExhausted); // the info panel waits
  const Pages straight = take_pages();
  reset_constellation_lookup();
  cross_on(c);
  type_ahead({key::F3, key::F4});
  EXPECT_THROW(look_up_constellation(), pc::KeysExhausted);
  EXPECT_TRUE(same_pages(straight, take_pages()));
  reset_constellation_lookup();
}

INSTANTIATE_TEST_SUITE_P(Horizon, NameLineUnderALetter,
                         ::testing::Values(LetterOnNameLine{"UrsaMajorNorthEast", 60.0, 755, 755},
                                           LetterOnNameLine{"UrsaMajorFromTheCentre", 50.0, 756, 755},
                                           LetterOnNameLine{"LeoEast", 100.0, 425, 428}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
