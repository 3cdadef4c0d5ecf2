// The constellation lookup at the cursor: the nearest constellation lit up, its name, and its
// description with the Greek letters of its stars.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/font.h"
#include "sky/cursor.h"

// The cross centre and the nearest-star distances are measured on a 640 x 480 screen.
constexpr double SEARCH_SCREEN_WIDTH = 640.0;
constexpr double SEARCH_SCREEN_HEIGHT = 480.0;
// The starting best distance, and the distance of a star not on the picture, which beats it.
constexpr double NO_STAR_YET = 1.0E30;
// A panel is 42 text columns wide, one line per text record, lines at most 15 pixels apart.
constexpr int PANEL_COLUMNS = 42;
constexpr int MAX_PANEL_LINE_HEIGHT = 15;
// A Greek letter covers the 8 x 8 cell below and right of its star; stars closer than 8 pixels to
// the right or bottom screen edge get none.
constexpr int LABEL_SIZE = pc::FONT_PIXELS;
// Colours: the panel text cyan, the Greek letters olive after the palette change.
constexpr int PANEL_TEXT_COLOUR = 3;
constexpr int GREEK_LETTER_COLOUR = 1;
// The letter field of a star without a Bayer letter.
constexpr std::uint8_t NO_LETTER = ' ';

// One lettered star of the lit constellation.
struct GreekLabel {
  std::int16_t x, y;                // screen position of the star
  std::uint8_t glyph;               // code page 437 letter from the star's record
  std::vector<std::uint8_t> saved;  // the 8 x 8 area from (x + 1, y + 1), empty when none is held
};

// One star of the lit constellation and the 2 x 2 area under its dot, taken just before the dot
// was lit; putting it back gives the picture exactly as it was, also where a later star, a
// planet, the horizon line or the Sun's disc lay over the star.
struct LitStar {
  std::int16_t x, y;
  std::vector<std::uint8_t> saved;
};

// The lookup in progress; empty between lookups.
struct ConstellationLookup {
  int first_star = 0;               // catalogue index of the lit constellation's first star, 0: none
  std::vector<LitStar> lit_stars;   // in catalogue order
  std::vector<GreekLabel> labels;   // in catalogue order, at most 7 in the built-in catalogue
  std::vector<std::uint8_t> name_image; // the name area under an open panel
  std::vector<std::uint8_t> info_image; // the info area under an open panel
  std::vector<std::string> panel_lines; // the text of the open panel (code page 437), for readers
};
extern ConstellationLookup lookup;

// The constellation number of the star nearest to the cross centre of a box at (x, y), distances
// measured as if the screen were 640 x 480; ties go to the earlier star. 0 before the first drawing.
int find_nearest_constellation(std::int16_t x, std::int16_t y);
// In the real sky, the deep-sky object drawn nearest the cross centre of a box at (x, y) within
// 8 pixels (measured the same way; ties to the earlier object); -1 when none, and in the default
// sky.
int find_nearest_deep_sky(std::int16_t x, std::int16_t y);
// Draws the stars of the constellation in their lit look, noting the lettered ones in
// lookup.labels.
void light_up_constellation(int number);
// The whole lookup from F2, F or f at the handed-over cursor: the cross off and the nearest
// constellation lit, key wait, panels, back to normal. Returns with the key that ended it in
// last_key and current_field 0.
void show_constellation(const CursorHandover& cursor);
// The name panel (F3, g, G in last_key) and/or the info panel (F4, h, H) of the constellation,
// on the side away from the cursor, until a key closes them; the screen is as before when it
// returns.
void show_constellation_panels(int number, const CursorHandover& cursor);
void draw_greek_labels();
void remove_greek_labels();
// The lit stars back to their look in the drawing.
void restore_constellation();

// Releases everything a lookup may hold (a lookup cut off in the middle leaves its buffers).
void reset_constellation_lookup();
