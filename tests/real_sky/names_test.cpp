// The real sky's names on its picture: each body's name beside it in its colour, moved to the
// left at the picture's right edge, never outside the picture; the compass letters above the
// horizon in both projections; the planets' switch; the default sky without names; the panels of
// the lookup putting the picture back exactly.
#include <cstdlib>
#include <ctime>

#include "main/loop.h"
#include "platform/keyboard.h"
#include "real_sky/real_sky_fixture.h"
#include "sky/cursor.h"
#include "sky/sky_names.h"
#include "texts/sky_names.h"

namespace {

using namespace real_sky_test;

class SkyNames : public real_sky_test::InUtc {};

// A body's name as the rule puts it: two pixels right of the body, or two pixels left of it where
// it would leave the picture on the right.
int expected_name_x(int left, int right, std::string_view name) {
  const int width = 8 * static_cast<int>(name.size());
  const int x = right + 3;
  return x + width - 1 > geometry.frame_right - 1 ? left - 2 - width : x;
}

struct Named {
  const DrawnObject* body;
  int index;  // 0 the Sun, 1..8 the planets, 9 the Moon
  int colour;
};
std::vector<Named> drawn_bodies() {
  std::vector<Named> all;
  if (drawn_objects.sun.drawn) all.push_back({&drawn_objects.sun, 0, 15});
  for (int k = 1; k <= 8; ++k)
    if (drawn_objects.planets[k].drawn) all.push_back({&drawn_objects.planets[k], k, planet_table[k].colour});
  if (drawn_objects.moon.drawn) all.push_back({&drawn_objects.moon, 9, 7});
  return all;
}

// Every drawn body's name stands where the rule puts it, and its cells read back as the name in
// the body's colour. Returns how many stand left of their body.
int expect_names_by_the_rule() {
  int moved_left = 0;
  for (const Named& n : drawn_bodies()) {
    const DrawnObject& b = *n.body;
    const std::string_view name = sky_body_name(n.index);
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(b.label.drawn);
    if (!b.label.drawn) continue;
    const int left = b.x - b.radius, right = b.radius > 0 ? b.x + b.radius : b.x + 1;
    EXPECT_EQ(b.label.x, expected_name_x(left, right, name));
    // Beside the body, or whole lines lower where it would have covered a name written before.
    const int lines_down = (b.label.y - (b.y - 3)) / 9;
    EXPECT_EQ(b.label.y, b.y - 3 + 9 * lines_down);
    EXPECT_GE(lines_down, 0);
    EXPECT_LE(lines_down, 3);
    EXPECT_EQ(text_in_colour(b.label.x, b.label.y, static_cast<int>(name.size()), n.colour), name);
    moved_left += b.label.x < b.x;
  }
  return moved_left;
}

// 10 March 2000, 20:00 local mean time, 52 N 5 E: each body more than 5 degrees up brought to the
// picture's centre and near its right edge on a 50 mm lens, where names move to the left.
TEST_F(SkyNames, EachBodysNameBesideItInItsColour) {
  ASSERT_EQ(run_real_sky("2x").exit_code, KEYS_RAN_OUT);
  set_latitude(52);
  set_time(2000, 3, 10, 20, 0);
  for (const bool linear : {true, false}) {
    SCOPED_TRACE(linear ? "linear" : "fish-eye");
    settings.linear_projection = linear;
    int named = 0, moved_left = 0;
    for (int k = 0; k <= 9; ++k) {
      draw_sky();
      const Vec3 v = k == 0 ? real_sky_state.sun.drawn : k == 9 ? real_sky_state.moon.drawn
                                                             : real_sky_state.planets[k].drawn;
      if (alt_az_of(v).altitude < 5) continue;
      // At the centre, then turned until the body stands within 40 pixels of the right edge.
      const AltAzDeg h = alt_az_of(v);
      set_view(h.azimuth, h.altitude, 50);
      draw_sky();
      moved_left += expect_names_by_the_rule();
      named += static_cast<int>(drawn_bodies().size());
      const DrawnObject& body = k == 0 ? drawn_objects.sun : k == 9 ? drawn_objects.moon
                                                                    : drawn_objects.planets[k];
      for (double turn = 1; turn < 90 && body.drawn && body.x < geometry.frame_right - 40; ++turn) {
        set_view(h.azimuth - turn, h.altitude, 50);
        draw_sky();
      }
      moved_left += expect_names_by_the_rule();
    }
    EXPECT_GE(named, 8);
    EXPECT_GE(moved_left, 3);
  }
}

// The rule at the picture's edges, on hand-placed dots: moved left at the right edge
// ("Mercurius", 72 pixels, two pixels left of the dot), clipped at the bottom so that not one
// pixel reaches the status rows, a line lower where it would cover a name written before,
// clipped at the left edge.
TEST_F(SkyNames, NamesStayOnThePicture) {
  ASSERT_EQ(run_real_sky("2x{F1}").exit_code, KEYS_RAN_OUT);
  // A picture with Mercury's dot alone at (x, y), as if drawn there, and nothing else.
  const auto place = [](int x, int y) {
    pc::setviewport(geometry.frame_left + 1, geometry.frame_top + 1, geometry.frame_right - 1,
                    geometry.frame_bottom - 1, true);
    pc::clearviewport();
    drawn_objects = {};
    settings.show_sun = true;
    settings.show_planets = true;
    drawn_objects.planets[2] = {true, x, y, 0, 0, {}};
    view_frame.view = view_frame.zenith; // looking straight up: no compass point on the picture
    view_frame.horizontal = view_frame.north;
    settings.view_height_rad = deg_to_rad(90);
  };
  const int below = geometry.frame_bottom; // the first row that is not the picture
  std::vector<std::uint8_t> before;
  const auto rows_below = [&] {
    std::vector<std::uint8_t> v;
    for (int y = below; y < geometry.screen_height; ++y)
      for (int x = 0; x < geometry.screen_width; ++x) v.push_back(static_cast<std::uint8_t>(pixel_at(x, y)));
    return v;
  };
  // Right edge: the name goes to the left of the dot.
  place(geometry.frame_right - 10, 100);
  draw_sky_names(frame_mapping());
  EXPECT_EQ(drawn_objects.planets[2].label.x, geometry.frame_right - 10 - 2 - 72);
  EXPECT_EQ(text_in_colour(drawn_objects.planets[2].label.x, 97, 9, planet_table[2].colour), "Mercurius");
  // Bottom edge: the dot on the last row of the picture; the lower rows of the name are cut off.
  place(200, below - 1);
  before = rows_below();
  draw_sky_names(frame_mapping());
  EXPECT_EQ(rows_below(), before) << "nothing below the picture";
  EXPECT_GT(count_colour(planet_table[2].colour), 20) << "the upper rows are drawn";
  // A second dot on the first: its name goes a line lower, not over the first name.
  place(200, 100);
  drawn_objects.planets[1] = {true, 200, 100, 0, 0, {}};
  draw_sky_names(frame_mapping());
  EXPECT_EQ(drawn_objects.planets[2].label.y, 97) << "Mercury's, written first";
  EXPECT_EQ(drawn_objects.planets[1].label.y, 97 + 9);
  EXPECT_EQ(text_in_colour(204, 106, 5, planet_table[1].colour), "Venus");
  // Left edge: a name starting left of the picture loses its first columns only.
  place(geometry.frame_left + 1, 100);
  drawn_objects.planets[2].x = geometry.frame_left - 80; // off to the left: its name reaches in
  draw_sky_names(frame_mapping());
  for (int y = 0; y < geometry.screen_height; ++y)
    for (int x = 0; x <= geometry.frame_left; ++x)
      EXPECT_NE(pixel_at(x, y), planet_table[2].colour) << x << "," << y;
}

// The compass letters above the horizon points: at the defaults (linear, south, 45 degrees up,
// 12 mm) Z, ZO and ZW on the line of row 420; in the fish-eye the same points, each centred on
// its point with its bottom row two rows above it.
TEST_F(SkyNames, CompassLettersAboveTheHorizonInBothProjections) {
  for (const bool linear : {true, false}) {
    SCOPED_TRACE(linear ? "linear" : "fish-eye");
    ASSERT_EQ(run_real_sky("2x{F1}").exit_code, KEYS_RAN_OUT);
    settings.linear_projection = linear;
    draw_sky();
    int shown = 0;
    for (int point = 0; point < 8; ++point) {
      const Vec3 h = turn_toward_deg(view_frame.north, view_frame.east, point * 45.0);
      const ScreenPoint p = project_to_screen(view_frame.horizontal, view_frame.zenith,
                                              view_frame.view, h, true, linear, frame_mapping(),
                                              settings.focal_length, settings.view_height_rad);
      const DrawnLabel& label = drawn_objects.compass[point];
      EXPECT_EQ(label.drawn, p.visible) << point;
      if (!p.visible) continue;
      ++shown;
      const std::string_view letters = compass_point_name(point);
      EXPECT_EQ(label.x, p.x - 4 * static_cast<int>(letters.size()));
      EXPECT_EQ(label.y, p.y - 9);
      EXPECT_EQ(text_in_colour(label.x, label.y, static_cast<int>(letters.size()), 3), letters);
    }
    if (linear) {
      EXPECT_EQ(shown, 3);
      EXPECT_TRUE(drawn_objects.compass[4].drawn);
      EXPECT_EQ(drawn_objects.compass[4].y, 420 - 9);
    } else {
      EXPECT_GE(shown, 3);
    }
  }
}

// The planets' switch takes the planets' and the Moon's names with them; the Sun keeps its own.
// The default sky writes no names.
TEST_F(SkyNames, PlanetsSwitchHidesTheirNamesAndTheDefaultSkyHasNone) {
  ASSERT_EQ(run_real_sky("2x").exit_code, KEYS_RAN_OUT);
  // The Milky Way and the deep-sky symbols share the planets' colours; without them a planet's
  // colour on the picture is its dot's and its name's.
  real_sky_options.milky_way = false;
  real_sky_options.deep_sky = false;
  set_latitude(52);
  set_time(2000, 3, 10, 20, 0);
  draw_sky();
  int k = 1;
  while (k < 8 && alt_az_of(real_sky_state.planets[k].drawn).altitude < 10) ++k;
  set_view(alt_az_of(real_sky_state.planets[k].drawn).azimuth, 20, 12);
  draw_sky();
  ASSERT_TRUE(drawn_objects.planets[k].label.drawn) << k;
  const int name_pixels = count_colour(planet_table[k].colour);
  settings.show_planets = false;
  draw_sky();
  for (int j = 1; j <= 8; ++j) EXPECT_FALSE(drawn_objects.planets[j].label.drawn);
  EXPECT_FALSE(drawn_objects.moon.label.drawn);
  EXPECT_GT(name_pixels, 10);
  EXPECT_EQ(count_colour(planet_table[k].colour), 0);

  ASSERT_EQ(run_main("2x{F1}").exit_code, KEYS_RAN_OUT);
  for (int j = 1; j <= 8; ++j) EXPECT_FALSE(drawn_objects.planets[j].label.drawn);
  for (const DrawnLabel& c : drawn_objects.compass) EXPECT_FALSE(c.drawn);
}

// The lookup's panels cover names too and give the picture back pixel for pixel.
TEST_F(SkyNames, PanelsPutTheNamedPictureBack) {
  ASSERT_EQ(run_real_sky("2x{F1}{Left}").exit_code, KEYS_RAN_OUT);
  int named = 0;
  for (const DrawnLabel& c : drawn_objects.compass) named += c.drawn;
  ASSERT_GT(named, 0);
  for (const std::vector<int>& keys : std::vector<std::vector<int>>{
           {key::F3, key::Esc}, {key::F4, key::Esc}, {key::F3, key::F4, key::Esc}}) {
    restore_cursor_background();
    const std::vector<std::uint8_t> before = visual_pixels();
    save_cursor_background();
    draw_cursor_cross(cursor);
    for (const int k : keys)
      ASSERT_TRUE(pc::push_key(k >= 128 ? pc::Key{0, static_cast<std::uint8_t>(k - 128)}
                                        : pc::Key{static_cast<std::uint8_t>(k), 0}));
    look_up_constellation();
    const std::vector<std::uint8_t> after = visual_pixels();
    EXPECT_TRUE(before == after);
  }
}

} // namespace
