// The constellation lookup as the user meets it: the lit look, the key wait of each state, the
// name and info panels with their side, height and letters, and what F2 finds when nothing or no
// star is drawn.
#include "cursor_fixture.h"
#include "astro/constants.h"
#include "texts/text_store.h"

namespace {

using astro::PI;

// At the defaults on 640 x 480 the cursor comes to Sirius (310, 302) one step left and 13 down.
const std::string TO_SIRIUS = "{F1}{Left}" + repeat("{Down}", 13);
const std::string CANIS_MAJOR = "CANIS MAJOR  Grote Hond (De Vorst)";

std::string line_of(int number, int k) { return record_text(find_constellation_lines(number).first + k); }
int line_count(int number) {
  const LineRange lines = find_constellation_lines(number);
  return lines.last - lines.first + 1;
}

struct LitCase {
  const char* name;
  int constellation;
};

void PrintTo(const LitCase& c, std::ostream* os) { *os << c.name; }

class LitLook : public ::testing::TestWithParam<LitCase> {};

// Lit, a star of magnitude below 2.80 is a yellow 2 x 2 block, up to 4.99 a yellow pixel and up
// to 5.99 an olive pixel; the cross is taken off the picture, and restoring gives the drawing back.
TEST_P(LitLook, ByBrightnessClass) {
  start_after_drawing();
  const int number = GetParam().constellation;
  const int star = visible_star_of_constellation(number);
  ASSERT_NE(star, 0);
  show_cursor_on_star(star);
  restore_cursor_background();
  const Pages drawing = take_pages();
  draw_cursor_cross(cursor);

  EXPECT_THROW(look_up_constellation(), pc::KeysExhausted); // lit, waiting for a key
  EXPECT_EQ(count_colour(3, 0, 0, 639, 479), 0); // the cross is gone
  int checked = 0;
  for (int i = 1; i <= STAR_COUNT; ++i) {
    if (StarCatalogue[i].constellation != number || ScreenStarTable[i].x == OFF_PICTURE) continue;
    const int x = static_cast<int>(ScreenStarTable[i].x), y = static_cast<int>(ScreenStarTable[i].y);
    const int m = StarCatalogue[i].magnitude;
    SCOPED_TRACE("star " + std::to_string(i));
    if (m < 280) {
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) EXPECT_EQ(pixel_at(x + dx, y + dy), 14);
    } else if (m < 500) {
      EXPECT_EQ(pixel_at(x, y), 14);
    } else {
      EXPECT_EQ(pixel_at(x, y), 1);
    }
    ++checked;
  }
  EXPECT_GT(checked, 1);
  restore_constellation();
  EXPECT_TRUE(same_pages(drawing, take_pages()));
  reset_constellation_lookup();
}

// CANIS MAJOR holds classes 15, 5, 7 and 4; SEXTANS a star of magnitude 5.07.
INSTANTIATE_TEST_SUITE_P(Constellations, LitLook,
                         ::testing::Values(LitCase{"CanisMajor", 14}, LitCase{"Sextans", 77}),
                         [](const auto& c) { return std::string(c.param.name); });

// The lettered stars on the picture, in catalogue order.
TEST(LitLook, NotesTheLetteredStarsInCatalogueOrder) {
  start_after_drawing();
  light_up_constellation(14);
  ASSERT_EQ(lookup.labels.size(), 7u);
  const char* glyphs = "\xE0\xE1\xE7\xEB\xEE\xE9\xE5";
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(lookup.labels[k].glyph, static_cast<std::uint8_t>(glyphs[k]));
    EXPECT_EQ(lookup.labels[k].x, ScreenStarTable[111 + k].x);
    EXPECT_EQ(lookup.labels[k].y, ScreenStarTable[111 + k].y);
    EXPECT_TRUE(lookup.labels[k].saved.empty());
  }
  reset_constellation_lookup();
}

// A lettered star closer than 8 pixels to the right screen edge gets no letter: 631 does, 632 and
// 634 do not. Settings: midnight, 1 January 2000, looking at the azimuth given.
struct EdgeCase {
  const char* name;
  int view_direction;
  int star;
  int x;
  bool lettered;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class EdgeLetter : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeLetter, OnlyAwayFromTheRightEdge) {
  const EdgeCase& t = GetParam();
  start_after_drawing();
  settings.view_direction = t.view_direction;
  draw_sky();
  centre_cursor();
  ASSERT_EQ(ScreenStarTable[t.star].x, t.x) << "the star has moved: pick another direction";
  light_up_constellation(StarCatalogue[t.star].constellation);
  bool found = false;
  for (const GreekLabel& label : lookup.labels) {
    EXPECT_LT(label.x, 632);
    if (label.x == t.x && label.y == ScreenStarTable[t.star].y) found = true;
  }
  EXPECT_EQ(found, t.lettered);
  reset_constellation_lookup();
}

INSTANTIATE_TEST_SUITE_P(
    Leo, EdgeLetter,
    ::testing::Values(EdgeCase{"DeltaLeonisAt631", 23, 427, 631, true},
                      EdgeCase{"RegulusAt632", 40, 424, 632, false},
                      EdgeCase{"DenebolaAt634", 29, 425, 634, false}),
    [](const auto& c) { return std::string(c.param.name); });

class LookupWithoutDrawing : public ::testing::TestWithParam<const char*> {};

// F2 before the first drawing: nothing lit, the cross stays, the key wait ignores F2 and "D"
// (no drawing is made), and F3, F4, "g" or "H" end it without a panel.
TEST_P(LookupWithoutDrawing, LightsNothingAndShowsNoPanel) {
  const ReplayOutcome outcome = run_main(std::string("2x{Right}{F2}D{F2}x") + GetParam());
  EXPECT_EQ(outcome.exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(outcome.keys_left, 0);
  EXPECT_EQ(ScreenStarTable[1].constellation, 0); // "D" made no drawing
  EXPECT_EQ(cursor.x, 324);
  EXPECT_EQ(count_colour(3, 324, 208, 330, 214), 13); // the cross stays
  EXPECT_EQ(count_colour(3, 0, 0, 639, 479), 13);     // and no panel text
  EXPECT_EQ(current_field, 0);
  EXPECT_TRUE(lookup.labels.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, LookupWithoutDrawing, ::testing::Values("{F3}", "{F4}", "g", "H"));

// With no star on the picture (fish-eye looking straight down) F2 lights ANDROMEDA, of which no
// star shows, and F3 shows its name at the right edge.
TEST(LookupOfAnEmptyPicture, LightsAndromedaAndShowsItsName) {
  start_after_drawing();
  settings.linear_projection = false;
  settings.view_height = -90;
  settings.view_height_rad = -PI / 2;
  draw_sky();
  centre_cursor();
  for (int i = 1; i <= STAR_COUNT; ++i) ASSERT_EQ(ScreenStarTable[i].x, OFF_PICTURE) << i;
  show_cursor_at(310, 208);
  type_ahead({key::F3});
  EXPECT_THROW(look_up_constellation(), pc::KeysExhausted); // the name panel waits
  EXPECT_EQ(text_in_colour(304, 0, 40, 3), padded("ANDROMEDA Andromeda (Geketende Vrouw)"));
  EXPECT_EQ(lookup.first_star, 1);
  EXPECT_TRUE(lookup.lit_stars.empty());
  EXPECT_EQ(count_colour(3, 0, 15, 639, 479), 0); // the cross went when the lookup began
}

// F4 straight from the lit state: the whole page at once, line j at 15 (j - 1), with the Greek
// letters beside their stars in colour 1.
TEST(InfoPanel, StraightFromTheLitState) {
  ASSERT_EQ(run_main("2x" + TO_SIRIUS + "{F2}{F4}").exit_code, KEYS_RAN_OUT);
  ASSERT_EQ(line_count(14), 22);
  EXPECT_EQ(text_in_colour(304, 0, 40, 3), padded(CANIS_MAJOR));
  for (int k = 1; k < 22; ++k) EXPECT_EQ(text_in_colour(304, 15 * k, 40, 3), line_of(14, k)) << k;
  EXPECT_EQ(count_colour(3, 0, 0, 303, 479), 0);
  EXPECT_EQ(count_colour(3, 304, 330, 639, 479), 0);
  // gamma at (291, 298) and delta at (286, 350) lie clear of the panel and the other letters.
  EXPECT_EQ(text_in_colour(292, 299, 1, 1), "\xE7");
  EXPECT_EQ(text_in_colour(287, 351, 1, 1), "\xEB");
  EXPECT_EQ(lookup.info_image.size(), pc::imagesize(304, 0, 639, 329));
  EXPECT_EQ(lookup.name_image.size(), pc::imagesize(304, 0, 639, 14));
  for (const GreekLabel& label : lookup.labels) EXPECT_EQ(label.saved.size(), pc::imagesize(0, 0, 7, 7));
}

// The name panel alone shows the header line; F4 then draws the page over it, which looks the same
// as F4 straight from the lit state.
TEST(InfoPanel, OverTheNamePanel) {
  ASSERT_EQ(run_main("2x" + TO_SIRIUS + "{F2}{F3}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(text_in_colour(304, 0, 40, 3), padded(CANIS_MAJOR));
  EXPECT_EQ(count_colour(3, 0, 8, 639, 479), 0);
  EXPECT_EQ(count_colour(1, 0, 0, 639, 420), 0); // no letters yet

  ASSERT_EQ(run_main("2x" + TO_SIRIUS + "{F2}{F4}").exit_code, KEYS_RAN_OUT);
  const Pages straight = take_pages();
  ASSERT_EQ(run_main("2x" + TO_SIRIUS + "{F2}{F3}{F4}").exit_code, KEYS_RAN_OUT);
  EXPECT_TRUE(same_pages(straight, take_pages()));
  ASSERT_EQ(run_main("2x" + TO_SIRIUS + "{F2}gH").exit_code, KEYS_RAN_OUT);
  EXPECT_TRUE(same_pages(straight, take_pages()));
}

struct SideCase {
  const char* name;
  Display display;
  int cursor_x;
  int panel_x;
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class PanelSide : public ::testing::TestWithParam<SideCase> {};

// The panel stands on the side away from the cursor: at the right edge (x = 640 - 336 = 304) for a
// box up to the frame centre 319.5, at the left edge beyond it.
TEST_P(PanelSide, AwayFromTheCursor) {
  const SideCase& t = GetParam();
  start_after_drawing(t.display);
  show_cursor_at(t.cursor_x, 100);
  const int number = find_nearest_constellation(cursor.x, cursor.y);
  ASSERT_GT(number, 0);
  type_ahead({key::F3});
  EXPECT_THROW(look_up_constellation(), pc::KeysExhausted);
  EXPECT_EQ(text_in_colour(t.panel_x, 0, 40, 3), line_of(number, 0));
  const int other_x = t.panel_x == 0 ? 336 : 0;
  EXPECT_EQ(count_colour(3, other_x, 0, other_x + 303, geometry.screen_height - 1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cursors, PanelSide,
    ::testing::Values(SideCase{"Vga480LeftHalf", VGA480, 319, 304},
                      SideCase{"Vga480RightHalf", VGA480, 320, 0},
                      SideCase{"Vga480FarLeft", VGA480, 0, 304},
                      SideCase{"Ega350LeftHalf", EGA350, 319, 304},
                      SideCase{"Ega350RightHalf", EGA350, 320, 0}),
    [](const auto& c) { return std::string(c.param.name); });

// ANTLIA has its header only: its info panel is one line high, and that line is all it covers.
TEST(InfoPanel, AntliaIsOneLineHigh) {
  start_after_drawing();
  for (int i = 1; i <= STAR_COUNT; ++i)
    ScreenStarTable[i] = {OFF_PICTURE, OFF_PICTURE, StarCatalogue[i].constellation};
  const int antlia = first_star_of_constellation(2);
  ScreenStarTable[antlia].x = 200;
  ScreenStarTable[antlia].y = 100;
  show_cursor_at(197, 97);
  type_ahead({key::F4});
  EXPECT_THROW(look_up_constellation(), pc::KeysExhausted);
  EXPECT_EQ(text_in_colour(304, 0, 40, 3), padded("ANTLIA  Pomp"));
  EXPECT_EQ(count_colour(3, 0, 15, 639, 479), 0);
  EXPECT_EQ(lookup.info_image.size(), pc::imagesize(304, 0, 639, 14));
}

// Keys a state does not serve are swallowed: F2, F and D while lit; F3, g, G and D in the name
// panel; F3, F4, g, h and D in the info panel. The lookup ends with the Esc after them.
TEST(KeyWait, IgnoresWhatTheStateDoesNotServe) {
  const std::initializer_list<int> scripts[] = {
      {key::F2, 'F', 'f', 'D', key::Ins, key::Tab, key::Esc},
      {key::F3, key::F3, 'g', 'G', 'D', key::Enter, key::Esc},
      {key::F4, key::F3, key::F4, 'g', 'h', 'H', 'D', key::Esc},
      {key::F3, key::F4, key::F3, 'G', 'h', key::Esc}};
  for (const auto& keys : scripts) {
    start_after_drawing();
    show_cursor_on_star(111);
    type_ahead(keys);
    look_up_constellation();
    EXPECT_EQ(last_key, key::Esc);
    EXPECT_EQ(pc::keys_waiting(), 0);
    EXPECT_EQ(current_field, 0);
  }
}

struct EndingCase {
  const char* name;
  std::vector<int> keys;
  int last_key;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class LookupEnd : public ::testing::TestWithParam<EndingCase> {};

// The key that ends the lookup is handed to the main loop, with current_field 0; after Del the
// pause runs first and 143 comes back.
TEST_P(LookupEnd, HandsItsKeyToTheMainLoop) {
  const EndingCase& t = GetParam();
  start_after_drawing();
  show_cursor_on_star(111);
  for (const int k : t.keys) type_ahead({k});
  look_up_constellation();
  EXPECT_EQ(last_key, t.last_key);
  EXPECT_EQ(current_field, 0);
  EXPECT_EQ(pc::keys_waiting(), 0);
  EXPECT_TRUE(lookup.labels.empty());
  EXPECT_TRUE(lookup.lit_stars.empty());
  EXPECT_TRUE(lookup.info_image.empty());
  EXPECT_TRUE(lookup.name_image.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LookupEnd,
    ::testing::Values(EndingCase{"LitEsc", {key::Esc}, key::Esc},
                      EndingCase{"LitEnd", {key::End}, key::End},
                      EndingCase{"LitDown", {key::Down}, key::Down},
                      EndingCase{"LitDel", {key::Del, 'x', key::Ins}, key::ShiftTab},
                      EndingCase{"NameUp", {key::F3, key::Up}, key::Up},
                      EndingCase{"NameDel", {'G', key::Del, key::Esc}, key::ShiftTab},
                      EndingCase{"InfoRight", {key::F4, key::Right}, key::Right},
                      EndingCase{"InfoLeftAfterName", {'g', 'h', key::Left}, key::Left},
                      EndingCase{"InfoDel", {'H', key::Del, key::Ins}, key::ShiftTab}),
    [](const auto& c) { return std::string(c.param.name); });

// Del with the info panel open: the three rows vanish while the panel stays, until Ins or Esc.
TEST(DelInAPanel, HidesTheRowsWithThePanelOpen) {
  ASSERT_EQ(run_main("2x" + TO_SIRIUS + "{F2}{F4}{Del}ab{F4}").exit_code, KEYS_RAN_OUT);
  EXPECT_TRUE(area_black(0, cell_top(23), 639, 479));
  EXPECT_EQ(text_in_colour(304, 0, 40, 3), padded(CANIS_MAJOR));
}

// F and f start the lookup as F2 does; End from a panel ends the program.
TEST(MainLoopKeys, LetterFStartsTheLookupAndEndLeavesFromAPanel) {
  for (const char* f : {"F", "f"}) {
    ASSERT_EQ(run_main("2x" + TO_SIRIUS + f + "{F3}").exit_code, KEYS_RAN_OUT);
    EXPECT_EQ(text_in_colour(304, 0, 40, 3), padded(CANIS_MAJOR)) << f;
  }
  const ReplayOutcome outcome = run_main("2x" + TO_SIRIUS + "{F2}{F4}{End}kq");
  EXPECT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.keys_left, 0);
}

} // namespace
