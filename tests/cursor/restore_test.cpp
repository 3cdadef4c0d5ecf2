// The whole-page comparison: after the lookup both video pages are pixel for pixel what they were
// before F2 without the cross, through the name panel, the info panel, letters overlapping each
// other and the panel, a letter lying on the name line, a Del pause also where a letter lies on
// the status word; and the memory of long sessions.
#include "cursor_fixture.h"
#include "support/heap_count.h"
#include "texts/text_store.h"

namespace {

// At the defaults the letters of CANIS MAJOR lie over each other (epsilon and sigma) and under
// the info panel (alpha, beta, theta) on 480 lines, and likewise on the other displays.
constexpr int CANIS_MAJOR = 14;

// A session after two drawings (on two-page displays both pages then hold a sky) and a step of the
// cursor, with the cross then shown on the first visible star of the constellation. Returns the pages as they are without
// the cross: what the lookup must leave behind.
Pages cross_on_constellation(const Display& display, int number) {
  EXPECT_EQ(run_on(display, "{F1}{F1}{Left}").exit_code, KEYS_RAN_OUT); // the Left ends the edit
  const int star = visible_star_of_constellation(number);
  EXPECT_NE(star, 0);
  show_cursor_on_star(star);
  restore_cursor_background();
  Pages without_cross = take_pages();
  save_cursor_background();
  draw_cursor_cross(cursor);
  return without_cross;
}

// The panel rectangle of the constellation for the cursor where it is.
struct Rect {
  int left, top, right, bottom;
};
Rect info_area(int number) {
  const int width = 42 * geometry.column_width;
  const int left = cursor.x <= geometry.centre_x ? geometry.screen_width - width : 0;
  const int line_height = geometry.row_height < 15 ? geometry.row_height : 15;
  const LineRange lines = find_constellation_lines(number);
  return {left, 0, left + width - 1, (lines.last - lines.first + 1) * line_height - 1};
}
bool overlap(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
Rect label_area(const GreekLabel& label) { return {label.x + 1, label.y + 1, label.x + 8, label.y + 8}; }

// The fixture of the comparison does what it claims: with the info panel open some letters
// overlap each other and some overlap the panel.
TEST(WholePageFixture, LettersOverlapEachOtherAndThePanel) {
  for (const Display& display : {VGA480, EGA350, HERC348, CGA200}) {
    SCOPED_TRACE(display.name);
    cross_on_constellation(display, CANIS_MAJOR);
    ASSERT_EQ(find_nearest_constellation(cursor.x, cursor.y), CANIS_MAJOR);
    type_ahead({key::F4});
    EXPECT_THROW(look_up_constellation(), pc::KeysExhausted);
    const Rect panel = info_area(CANIS_MAJOR);
    bool over_each_other = false, over_the_panel = false;
    for (std::size_t k = 0; k < lookup.labels.size(); ++k) {
      over_the_panel |= overlap(label_area(lookup.labels[k]), panel);
      for (std::size_t l = k + 1; l < lookup.labels.size(); ++l)
        over_each_other |= overlap(label_area(lookup.labels[k]), label_area(lookup.labels[l]));
    }
    EXPECT_TRUE(over_each_other);
    EXPECT_TRUE(over_the_panel);
  }
}

struct WholePageCase {
  std::string name;
  Display display;
  std::vector<int> keys;
  int last_key;
  bool pause; // a Del pause: the status word is not drawn again afterwards
};

void PrintTo(const WholePageCase& c, std::ostream* os) { *os << c.name; }

std::vector<WholePageCase> whole_page_cases() {
  struct Keys {
    const char* name;
    std::vector<int> keys;
    int last_key;
    bool pause;
  };
  const Keys sequences[] = {
      {"LitEsc", {key::Esc}, key::Esc, false},
      {"NamePanel", {key::F3, key::Esc}, key::Esc, false},
      {"InfoPanel", {key::F4, key::Esc}, key::Esc, false},
      {"NameThenInfo", {key::F3, key::F4, key::Esc}, key::Esc, false},
      {"LettersEnd", {'g', 'H', key::End}, key::End, false},
      {"InfoArrow", {key::F4, key::Left}, key::Left, false},
      {"LitDel", {key::Del, 'x', key::Ins}, key::ShiftTab, true},
      {"NameDel", {key::F3, key::Del, key::Esc}, key::ShiftTab, true},
      {"InfoDel", {key::F4, key::Del, key::F4, key::Ins}, key::ShiftTab, true},
      {"NameInfoDel", {key::F3, key::F4, key::Del, key::Esc}, key::ShiftTab, true},
  };
  std::vector<WholePageCase> cases;
  for (const Display& display : {VGA480, EGA350, HERC348, CGA200})
    for (const Keys& s : sequences)
      cases.push_back({std::string(display.name) + "_" + s.name, display, s.keys, s.last_key, s.pause});
  return cases;
}

class WholePage : public ::testing::TestWithParam<WholePageCase> {};

TEST_P(WholePage, BothPagesComeBackPixelForPixel) {
  const WholePageCase& t = GetParam();
  Pages expected = cross_on_constellation(t.display, CANIS_MAJOR);
  ASSERT_EQ(find_nearest_constellation(cursor.x, cursor.y), CANIS_MAJOR);
  for (const int k : t.keys) type_ahead({k});
  look_up_constellation();
  EXPECT_EQ(last_key, t.last_key);
  EXPECT_EQ(current_field, 0);
  EXPECT_EQ(pc::keys_waiting(), 0);
  const Pages after = take_pages();
  if (t.pause) {
    // The pause draws the rows again from their buffers, without the status word: the same
    // session with the pause alone gives the screen to compare with.
    cross_on_constellation(t.display, CANIS_MAJOR);
    restore_cursor_background();
    type_ahead({key::Ins});
    hide_status_rows();
    expected = take_pages();
  }
  EXPECT_TRUE(same_pages(expected, after));
}

INSTANTIATE_TEST_SUITE_P(Lookups, WholePage, ::testing::ValuesIn(whole_page_cases()),
                         [](const auto& c) { return c.param.name; });

// An arrow with a panel open closes everything and moves the cursor in the same key press: the
// screen is the one the arrow alone gives.
TEST(WholePage, ArrowFromAPanelMovesTheCursorAsIfNoLookupHadBeen) {
  const std::string to_sirius = "{F1}{Left}" + repeat("{Down}", 13);
  for (const Display& display : {VGA480, EGA350}) {
    SCOPED_TRACE(display.name);
    ASSERT_EQ(run_on(display, to_sirius + "{Up}").exit_code, KEYS_RAN_OUT);
    const Pages arrow_alone = take_pages();
    const int x = cursor.x, y = cursor.y;
    for (const char* lookup_keys : {"{F2}", "{F2}{F3}", "{F2}{F4}", "{F2}{F3}{F4}", "f{Esc}{F2}h"}) {
      ASSERT_EQ(run_on(display, to_sirius + lookup_keys + "{Up}").exit_code, KEYS_RAN_OUT);
      EXPECT_EQ(cursor.x, x);
      EXPECT_EQ(cursor.y, y);
      EXPECT_TRUE(same_pages(arrow_alone, take_pages())) << lookup_keys;
    }
  }
}

// Regression: a lit star that the horizon line covered in the drawing came back on top of the
// line when the lookup ended, because its normal look was drawn again rather than what lay there.
TEST(WholePage, StarUnderTheHorizonLineStaysUnderIt) {
  start_after_drawing();
  settings.hour = 1;
  settings.view_direction = 270;
  draw_sky();
  centre_cursor();
  const int pegasus_star = 556;
  const int x = static_cast<int>(ScreenStarTable[pegasus_star].x);
  ASSERT_EQ(ScreenStarTable[pegasus_star].y, 420) << "the star has moved: pick another time";
  ASSERT_EQ(pixel_at(x, 420), 8); // the dark grey line lies over the star
  show_cursor_on_star(pegasus_star);
  ASSERT_EQ(find_nearest_constellation(cursor.x, cursor.y), 62);
  restore_cursor_background();
  const Pages expected = take_pages();
  draw_cursor_cross(cursor);
  type_ahead({key::F4, key::Esc});
  look_up_constellation();
  EXPECT_EQ(pixel_at(x, 420), 8);
  EXPECT_TRUE(same_pages(expected, take_pages()));
}

// Mizar and Alcor of URSA MAJOR lie on neighbouring pixels looking north: the lit dots overlap,
// and putting back the areas under them last first gives the drawing back.
TEST(WholePage, LitStarsOverEachOtherComeBackLastFirst) {
  start_after_drawing();
  settings.view_direction = 0;
  draw_sky();
  centre_cursor();
  const int mizar = 760, alcor = 773;
  ASSERT_EQ(ScreenStarTable[mizar].x - ScreenStarTable[alcor].x, 1) << "pick another direction";
  ASSERT_EQ(ScreenStarTable[alcor].y - ScreenStarTable[mizar].y, 1);
  show_cursor_on_star(mizar);
  ASSERT_EQ(find_nearest_constellation(cursor.x, cursor.y), 83);
  restore_cursor_background();
  const Pages expected = take_pages();
  draw_cursor_cross(cursor);
  type_ahead({key::Esc});
  look_up_constellation();
  EXPECT_TRUE(same_pages(expected, take_pages()));
}

// A hundred thousand steps hold one cursor background, of the same size, all along.
TEST(Memory, AHundredThousandCursorStepsHoldOneBackground) {
  start_after_drawing();
  show_cursor_at(317, 208);
  const std::size_t box = cursor_background.size();
  const long long before = live_heap_bytes();
  const int round_trip[] = {key::Right, key::Down, key::Left, key::Up};
  last_key = key::Right;
  for (int i = 1; i <= 100000; ++i) {
    type_ahead({round_trip[i % 4]});
    move_cursor();
    ASSERT_EQ(cursor_background.size(), box);
  }
  EXPECT_EQ(live_heap_bytes(), before);
  EXPECT_EQ(cursor.x, 317);
  EXPECT_EQ(cursor.y, 208);
}

// Every buffer a lookup takes is released: thousands of lookups through every state hold what
// one did.
TEST(Memory, ThousandsOfLookupsLeaveTheMemoryUnchanged) {
  start_after_drawing();
  show_cursor_on_star(111);
  type_ahead({key::F3, key::F4, key::Esc});
  look_up_constellation();
  const std::vector<int> scripts[] = {{key::F4, key::Esc},
                                      {key::F3, key::Esc},
                                      {key::F3, key::F4, key::Left},
                                      {key::Esc},
                                      {key::F4, key::Del, key::Ins},
                                      {key::Del, key::Esc}};
  const long long before = live_heap_bytes();
  for (int i = 0; i < 3000; ++i) {
    show_cursor_on_star(111);
    for (const int k : scripts[i % 6]) type_ahead({k});
    look_up_constellation();
  }
  EXPECT_EQ(live_heap_bytes(), before);
}

// A run that ends inside the info panel leaves its images behind; the next run starts without them.
TEST(Memory, ALookupCutOffInAPanelIsReleasedByTheNextRun) {
  start_after_drawing();
  const long long fresh = live_heap_bytes();
  ASSERT_EQ(run_main("2x{F1}{Left}" + repeat("{Down}", 13) + "{F2}{F4}").exit_code, KEYS_RAN_OUT);
  EXPECT_FALSE(lookup.info_image.empty());
  EXPECT_FALSE(lookup.labels.empty());
  start_after_drawing();
  EXPECT_TRUE(lookup.info_image.empty());
  EXPECT_EQ(live_heap_bytes(), fresh);
}

// A Greek letter that lands on the name line: the info panel opened from the name panel takes the
// name line away with it, letter and all, and looks as the info panel opened straight away does.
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

// Greek letters over the status word: a Del pause with the info panel open blanks the status
// word, and closing the panel afterwards must not bring pieces of it back with the letters' areas.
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
  settings.view_height_rad = deg_to_rad(45.0);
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
