// Greek letters over the status word: a Del pause with the info panel open blanks the status
// word, and closing the panel afterwards must not bring pieces of it back with the letters' areas.
#include "cursor_fixture.h"

namespace {

constexpr double PI = 3.14159265358979323846;

struct LetterOverStatusWord {
  const char* name;
  double view_direction; // view height 45 degrees
  int star;              // a lettered star whose letter reaches into the status word slot
};

void PrintTo(const LetterOverStatusWord& c, std::ostream* os) { *os << c.name; }

// VGA 640 x 480 at the defaults looking the given way, the cursor box on the star (no cross).
void box_on_star(const LetterOverStatusWord& c) {
  start_after_drawing(VGA480);
  settings.view_direction = c.view_direction;
  settings.view_height = 45.0;
  settings.view_height_rad = 45.0 * PI / 180.0;
  draw_sky();
  show_cursor_on_star(c.star);
  restore_cursor_background();
}

class StatusWordAfterPause : public ::testing::TestWithParam<LetterOverStatusWord> {};

// The fixture shows the case: the letter's 8 x 8 area lies partly in row 23, columns 74 to 80.
TEST_P(StatusWordAfterPause, TheLetterLiesOnTheStatusWord) {
  box_on_star(GetParam());
  const ScreenPoint p = project_star(GetParam().star);
  ASSERT_TRUE(p.visible);
  EXPECT_NE(StarCatalogue[GetParam().star].letter, ' ');
  EXPECT_GE(p.y + 8, cell_top(23));
  EXPECT_GE(p.x + 8, 73 * geometry.column_width);
  EXPECT_LT(p.x, geometry.screen_width - 8);
  EXPECT_EQ(find_nearest_constellation(cursor.x, cursor.y),
            StarCatalogue[GetParam().star].constellation);
}

// After the lookup the screen is the one the pause alone gives: the status word stays blank.
TEST_P(StatusWordAfterPause, StaysBlankWhenTheInfoPanelCloses) {
  for (const std::vector<int>& keys : {std::vector<int>{key::F4, key::Del, key::Ins},
                                       std::vector<int>{key::F3, key::F4, key::Del, key::Esc}}) {
    box_on_star(GetParam());
    type_ahead({key::Ins});
    hide_status_rows();
    const Pages pause_alone = take_pages();

    box_on_star(GetParam());
    save_cursor_background();
    draw_cursor_cross(cursor);
    for (const int k : keys) type_ahead({k});
    look_up_constellation();
    EXPECT_EQ(last_key, key::ShiftTab);
    EXPECT_EQ(current_field, 0);
    EXPECT_TRUE(same_pages(pause_alone, take_pages())) << keys.size() << " keys";
  }
}

INSTANTIATE_TEST_SUITE_P(Vga480, StatusWordAfterPause,
                         ::testing::Values(LetterOverStatusWord{"Az110", 110.0, 631},
                                           LetterOverStatusWord{"Az155", 155.0, 97}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
