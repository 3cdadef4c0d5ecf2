// The constellation lookup. Nothing here redraws the sky: every change to the picture is undone by
// putting back the screen area saved just before it was made.
#include "sky/constellation_lookup.h"

#include <cmath>
#include <string>

#include "fields/status_rows.h"
#include "platform/graphics.h"
#include "shared/drawing.h"
#include "shared/records.h"
#include "sky/catalogue.h"
#include "sky/deep_sky.h"
#include "sky/draw.h"
#include "sky/real_sky.h"
#include "sky/star_field.h"
#include "texts/deep_sky_names.h"
#include "texts/text_store.h"

ConstellationLookup lookup;

namespace {

void release(std::vector<std::uint8_t>& image) { std::vector<std::uint8_t>().swap(image); }

// The screen area (left, top) to (right, bottom) into a new buffer.
std::vector<std::uint8_t> take_image(int left, int top, int right, int bottom) {
  std::vector<std::uint8_t> image(pc::imagesize(left, top, right, bottom));
  if (!image.empty()) pc::getimage(left, top, right, bottom, image.data());
  return image;
}

void put_image(int left, int top, const std::vector<std::uint8_t>& image) {
  if (!image.empty()) pc::putimage(left, top, image.data(), pc::COPY_PUT);
}

// Characters one by one from the current graphics position, 8 pixels apart.
void draw_characters(const std::string& text) {
  for (const char c : text) pc::outtext(std::string_view(&c, 1));
}

// Reads keys into last_key until one of the list comes.
template <std::size_t N> void wait_for_one_of(const std::int16_t (&keys)[N]) {
  for (;;) {
    last_key = read_key();
    for (const std::int16_t k : keys)
      if (last_key == k) return;
  }
}

constexpr std::int16_t LIT_KEYS[] = {key::Esc, key::Up, key::Down, key::F3, key::F4, 'g', 'G',
                                     'h', 'H', key::Right, key::Left, key::End, key::Del};
constexpr std::int16_t NAME_PANEL_KEYS[] = {key::Esc, key::Up,   key::Down,  key::F4,
                                            'h',      'H',       key::Right, key::Left,
                                            key::End, key::Del};
constexpr std::int16_t INFO_PANEL_KEYS[] = {key::Esc,  key::Up,  key::Down, key::Right,
                                            key::Left, key::End, key::Del};

bool is_name_key(std::int16_t k) { return k == key::F3 || k == 'g' || k == 'G'; }
bool is_info_key(std::int16_t k) { return k == key::F4 || k == 'h' || k == 'H'; }

// The lit look of a star by its brightness class: a yellow block for the bright ones, a yellow
// pixel for the middle ones, an olive pixel for the faint ones; 0 for a star not drawn at all.
int highlight_code(int star_class) {
  switch (star_class) {
  case 15:
  case 5: return 14;
  case 7:
  case 4: return 1;
  case 8: return 6;
  default: return 0;
  }
}

// The lit look of an added star: one pixel, yellow when brighter than magnitude 5.00 (like the
// records of the middle classes), olive from 5.00 (like the faint ones).
constexpr std::int16_t ADDED_DIM_LIT_FROM = 500;
int added_star_highlight_code(int index) {
  return star_magnitude(index) < ADDED_DIM_LIT_FROM ? highlight_code(7) : highlight_code(8);
}

// A star's dot in its lit look (no code: left as it is), with the area under it kept.
void light_star(ScreenPoint p, int code) {
  if (code == 0) return;
  lookup.lit_stars.push_back(LitStar{p.x, p.y, take_image(p.x, p.y, p.x + 1, p.y + 1)});
  draw_star_dot(p.x, p.y, code);
}

// The first catalogue star of the constellation, found by skipping the lower numbers of the
// sorted catalogue; 0 when it has no star.
int first_star_of(int number) {
  int i = 1;
  while (i <= STAR_COUNT && StarCatalogue[i].constellation < number) ++i;
  if (i <= STAR_COUNT && StarCatalogue[i].constellation == number) return i;
  return 0;
}

// After a Del pause the three status rows as the pause left them. The areas put back when the
// lookup ends were saved before the pause, and where a letter or a lit star reached into the rows
// they would bring back a piece of the status word that the pause blanked.
void redraw_status_rows_after_pause() {
  const int remembered_colour = pc::getcolor();
  set_draw_colour(7);
  redraw_status_rows();
  pc::setcolor(remembered_colour);
}

// The cross centre of a box at (x, y) and the screen's scale to a 640 x 480 one, by which the
// lookup measures how far a drawn star or object lies from the cross.
struct SearchCentre {
  double sx, sy; // screen pixels per pixel of a 640 x 480 screen, across and down
  double cx, cy; // the cross centre, screen pixels
};
SearchCentre search_centre(std::int16_t x, std::int16_t y) {
  const double sx = geometry.screen_width / SEARCH_SCREEN_WIDTH;
  const double sy = geometry.screen_height / SEARCH_SCREEN_HEIGHT;
  return {sx, sy, x + std::round(3.0 * sx), y + std::round(3.0 * sy)};
}
// The distance of the pixel (px, py) from the cross centre, in pixels of a 640 x 480 screen.
double search_distance(const SearchCentre& c, double px, double py) {
  const double dy = (c.cy - py) / c.sy;
  const double dx = (c.cx - px) / c.sx;
  return std::sqrt(dy * dy + dx * dx);
}

// The name panel's second line for the deep-sky object nearest the cross: its catalogue name
// and its common name where it has one; empty when none is near.
std::string deep_sky_name_line(const CursorBox& box) {
  const int k = find_nearest_deep_sky(box.x, box.y);
  if (k < 0) return {};
  std::string line = DeepSkyObjects[k].name;
  const std::string_view common = deep_sky_common_name(line);
  if (!common.empty()) line += " " + std::string(common);
  return line;
}

} // namespace

// Input: the cursor box; the deep sky of the last drawing. Result: the index of the object drawn
// nearest the cross centre within DEEP_SKY_NAMING_REACH pixels of a 640 x 480 screen (ties to the
// earlier object), or -1.
int find_nearest_deep_sky(std::int16_t x, std::int16_t y) {
  if (!real_sky_options.on) return -1;
  const SearchCentre centre = search_centre(x, y);
  int best = -1;
  double best_distance = 0;
  for (std::size_t k = 0; k < deep_sky_places.size(); ++k) {
    const DeepSkyPlace& p = deep_sky_places[k];
    if (!p.drawn) continue;
    const double d = search_distance(centre, p.x, p.y);
    if (d <= DEEP_SKY_NAMING_REACH && (best < 0 || d < best_distance)) {
      best = static_cast<int>(k);
      best_distance = d;
    }
  }
  return best;
}

// Input: the top-left pixel (x, y) of the cursor box; the screen star table of the last drawing.
// Result: the constellation number of the star nearest to the cross centre, distances in pixels
// of a 640 x 480 screen. A star off the picture counts at 1.0E15 pixels, so with no star on the
// picture the first catalogue star decides; before the first drawing the table is zero and 0 comes
// back.
int find_nearest_constellation(std::int16_t x, std::int16_t y) {
  const SearchCentre centre = search_centre(x, y);
  double best = NO_STAR_YET;
  int number = 0;
  const int last = last_drawn_star();
  for (int i = 1; i <= last; ++i) {
    const ScreenStarEntry& entry = ScreenStarTable[i];
    const double d =
        entry.x == OFF_PICTURE ? OFF_PICTURE : search_distance(centre, entry.x, entry.y);
    if (d < best) {
      best = d;
      number = entry.constellation;
    }
  }
  return number;
}

void light_up_constellation(int number) {
  lookup.first_star = first_star_of(number);
  if (lookup.first_star == 0) return;
  for (int i = lookup.first_star; i <= STAR_COUNT && StarCatalogue[i].constellation <= number; ++i) {
    const StarRecord& star = StarCatalogue[i];
    const ScreenPoint p = project_star(i);
    if (!p.visible) continue;
    if (p.x < geometry.screen_width - LABEL_SIZE && p.y < geometry.screen_height - LABEL_SIZE &&
        star.letter != NO_LETTER)
      lookup.labels.push_back(GreekLabel{p.x, p.y, star.letter, {}});
    light_star(p, highlight_code(star_code(i)));
  }
  // The real sky's added stars of the constellation, each one pixel.
  const int last = last_drawn_star();
  for (int i = FIRST_ADDED_STAR; i <= last; ++i) {
    if (star_constellation(i) != number) continue;
    const ScreenPoint p = project_star(i);
    if (p.visible) light_star(p, added_star_highlight_code(i));
  }
}

// The lit dots go, last first, so that dots lying over each other come back in the right order.
void restore_constellation() {
  for (auto star = lookup.lit_stars.rbegin(); star != lookup.lit_stars.rend(); ++star) {
    put_image(star->x, star->y, star->saved);
    release(star->saved);
  }
  std::vector<LitStar>().swap(lookup.lit_stars);
}

void draw_greek_labels() {
  const int remembered_colour = pc::getcolor();
  set_draw_colour(GREEK_LETTER_COLOUR);
  for (GreekLabel& label : lookup.labels) {
    const int left = label.x + 1;
    const int top = label.y + 1;
    label.saved = take_image(left, top, left + LABEL_SIZE - 1, top + LABEL_SIZE - 1);
    pc::moveto(left, top);
    draw_characters(std::string(1, static_cast<char>(label.glyph)));
  }
  pc::setcolor(remembered_colour);
}

// Last first, so that overlapping letters come back in the right order.
void remove_greek_labels() {
  for (auto label = lookup.labels.rbegin(); label != lookup.labels.rend(); ++label) {
    put_image(label->x + 1, label->y + 1, label->saved);
    release(label->saved);
  }
}

void show_constellation_panels(int number, const CursorHandover& cursor) {
  const int panel_width = PANEL_COLUMNS * geometry.column_width;
  const int panel_x = cursor.box.x <= geometry.centre_x ? geometry.screen_width - panel_width : 0;
  const int line_height =
      geometry.row_height < MAX_PANEL_LINE_HEIGHT ? geometry.row_height : MAX_PANEL_LINE_HEIGHT;
  const LineRange lines = find_constellation_lines(number);
  if (lines.first == 0) return; // no text: every number of the catalogue has some
  const int n = lines.last - lines.first + 1;

  // In the real sky the name panel also names the deep-sky object drawn nearest the cross, on a
  // second line.
  const std::string object_line = is_name_key(last_key) ? deep_sky_name_line(cursor.box) : std::string();
  const int name_lines = object_line.empty() ? 1 : 2;

  // Both areas are taken before anything is drawn, so the info image also takes away a name line.
  lookup.info_image = take_image(panel_x, 0, panel_x + panel_width - 1, n * line_height - 1);
  lookup.name_image = take_image(panel_x, 0, panel_x + panel_width - 1, name_lines * line_height - 1);
  const int remembered_colour = pc::getcolor();
  set_draw_colour(PANEL_TEXT_COLOUR);

  enum class Mode { None, Name, Info } mode = Mode::None;
  if (is_name_key(last_key)) {
    pc::moveto(panel_x, 0);
    draw_characters(record_text(lines.first));
    lookup.panel_lines = {record_text(lines.first)};
    if (!object_line.empty()) {
      pc::moveto(panel_x, line_height);
      draw_characters(object_line);
      lookup.panel_lines.push_back(object_line);
    }
    mode = Mode::Name;
    wait_for_one_of(NAME_PANEL_KEYS);
    if (last_key == key::Del) cursor.pause();
  }
  if (is_info_key(last_key)) {
    // The name line goes before the letters take their areas, so that a letter lying on it does
    // not keep a piece of it; the header comes back as the info panel's first line.
    if (mode == Mode::Name) put_image(panel_x, 0, lookup.name_image);
    mode = Mode::Info;
    draw_greek_labels();
    lookup.panel_lines.clear();
    for (int j = lines.first; j <= lines.last; ++j) {
      pc::moveto(panel_x, (j - lines.first) * line_height);
      draw_characters(record_text(j));
      lookup.panel_lines.push_back(record_text(j));
    }
    wait_for_one_of(INFO_PANEL_KEYS);
    if (last_key == key::Del) cursor.pause();
  }

  if (mode == Mode::Name) put_image(panel_x, 0, lookup.name_image);
  if (mode == Mode::Info) {
    put_image(panel_x, 0, lookup.info_image);
    remove_greek_labels();
  }
  release(lookup.name_image);
  release(lookup.info_image);
  lookup.panel_lines.clear();
  pc::setcolor(remembered_colour);
}

void show_constellation(const CursorHandover& cursor) {
  const int number = find_nearest_constellation(cursor.box.x, cursor.box.y);
  if (number > 0) {
    cursor.remove_cross();
    light_up_constellation(number);
  }
  wait_for_one_of(LIT_KEYS);
  if (last_key == key::Del) cursor.pause();
  if ((is_name_key(last_key) || is_info_key(last_key)) && number > 0)
    show_constellation_panels(number, cursor);
  if (number > 0) restore_constellation();
  if (latitude_field_reopened()) redraw_status_rows_after_pause(); // only a pause ends so
  reset_constellation_lookup();
  current_field = 0;
}

void reset_constellation_lookup() { lookup = ConstellationLookup{}; }
