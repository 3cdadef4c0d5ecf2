// The run of hemelkam-main: text store, driver choice, graphics start-up and display geometry,
// intro screen, graphics mode and the main loop, closing screen, exit.
#include <cmath>
#include <iterator>
#include <string>

#include "astro/astro.h"
#include "astro/planets.h"
#include "fields/status_rows.h"
#include "main/drawing_runs.h"
#include "main/hand_steering.h"
#include "main/loop.h"
#include "main/mouse_walk.h"
#include "main/program.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "shared/drawing.h"
#include "shared/records.h"
#include "sky/milky_way.h"
#include "sky/constellation_lookup.h"
#include "sky/draw.h"
#include "sky/real_sky.h"
#include "texts/catalogue.h"
#include "texts/screens.h"
#include "texts/text_store.h"

namespace {

// The program's own rounding: nearest integer, halves away from zero.
std::int16_t round_to_int16(double value) { return static_cast<std::int16_t>(std::round(value)); }

// Key "1": EGA 640 x 350 with two pages; key "2": VGA 640 x 480; any other key: detection.
void choose_graphics_driver() {
  pc::textcolor(0);
  pc::textbackground(0);
  pc::clrscr();
  pc::textcolor(7);
  show_driver_choice_screen();
  const std::int16_t choice = read_key();
  if (choice == '1') {
    geometry.driver = pc::EGA;
    geometry.mode = pc::EGAHI;
  } else if (choice == '2') {
    geometry.driver = pc::VGA;
    geometry.mode = pc::VGAHI;
  } else {
    geometry.driver = pc::DETECT;
    geometry.mode = 0;
  }
}

// The screen, the 80 x 25 text cell and the 36 x 24 mm photo frame, in this order; integers are
// 16 bits wide, products are formed in reals so that they cannot overflow.
void fill_display_geometry() {
  DisplayGeometry& g = geometry;
  g.screen_width = static_cast<std::int16_t>(pc::getmaxx() + 1);
  g.screen_height = static_cast<std::int16_t>(pc::getmaxy() + 1);
  // On CGA the width is 640 by rule, whatever getmaxx reports (the mode's table row gives 640 too).
  if (g.driver == pc::CGA && g.mode == pc::CGAHI) g.screen_width = 640;
  g.colour_display = pc::getmaxcolor() >= 15;
  g.page_flipping = page_flipping_rule(g.driver, g.mode);
  g.row_height = static_cast<std::int16_t>(g.screen_height / 25);
  g.column_width = static_cast<std::int16_t>(g.screen_width / 80);
  g.frame_width = round_to_int16(g.screen_width * 63.0 / 64.0);
  g.frame_height = round_to_int16(double(g.screen_width) * 21.0 * g.screen_height / 15360.0);
  // Three text rows stay free below the frame for the status rows.
  const int frame_height_limit = g.screen_height - 3 * g.row_height;
  if (g.frame_height > frame_height_limit) g.frame_height = static_cast<std::int16_t>(frame_height_limit);
  g.frame_left = static_cast<std::int16_t>((g.screen_width - g.frame_width - 2) / 2);
  g.frame_right = static_cast<std::int16_t>(g.frame_left + g.frame_width + 1);
  g.frame_top = 0;
  g.frame_bottom = static_cast<std::int16_t>(g.frame_height + 1);
  g.centre_x = (g.frame_left + g.frame_right) / 2.0;
  g.pixels_per_mm_x = (g.frame_right - g.frame_left - 2) / 36.0;
  g.centre_y = (g.frame_height + 1) / 2.0;
  g.pixels_per_mm_y = (1 - g.frame_height) / 24.0;
}

// The planet table's entries 1..8: Venus, Mercury, then outward from Mars to Pluto.
constexpr PlanetIndex PLANET_TABLE_ORDER[8] = {VENUS, MERCURY, MARS, JUPITER, SATURN, URANUS, NEPTUNE, PLUTO};
static_assert(std::size(PLANET_COLOURS) == PLANET_COUNT, "one intro colour per planet of the model");

void fill_planet_letters() {
  for (int k = 1; k <= 8; ++k) planet_table[k].letter = PlanetElements[PLANET_TABLE_ORDER[k - 1]].letter;
}

// Each planet of the table in the colour the intro showed for it.
void fill_planet_colours() {
  for (int k = 1; k <= 8; ++k) planet_table[k].colour = PLANET_COLOURS[PLANET_TABLE_ORDER[k - 1]];
}

// Graphics that cannot start end the run here. This is a failure, so the exit code is 1.
void report_graphics_error(int code) {
  const std::string message = text_with(Text::graphics_error, {pc::grapherrormsg(code)});
  pc::gotoxy(10, 25);
  pc::writeln(message);
  pc::exit_program(1, message);
}

void start_up() {
  set_clock_time(read_clock());

  settings.latitude = static_cast<std::int16_t>(std::round(real_sky_options.latitude_deg));
  settings.latitude_exact_deg = real_sky_options.latitude_deg;
  settings.focal_length = 12.0;
  settings.view_direction = 180.0;
  settings.view_height = 45.0;
  settings.view_height_rad = deg_to_rad(settings.view_height);
  settings.latitude_rad = deg_to_rad(settings.latitude);

  geometry.page_counter = 0;
  settings.linear_projection = true;
  settings.show_sun = true;
  settings.show_planets = true;
  settings.auto_step = false;
  settings.clock_follow = false;

  pc::clrscr();
  fill_planet_letters();

  choose_graphics_driver();

  int driver = geometry.driver;
  int mode = geometry.mode;
  pc::initgraph(driver, mode, "");
  geometry.driver = static_cast<std::int16_t>(driver);
  geometry.mode = static_cast<std::int16_t>(mode);
  const int result = pc::graphresult();
  if (result != pc::grOk) report_graphics_error(result);

  fill_display_geometry();

  pc::restorecrtmode();
  pc::textcolor(0);
  pc::clrscr();
  pc::textcolor(7);
  show_intro_screen();
  fill_planet_colours();
}

} // namespace

// Each module empties what it owns; the text store is emptied by its own loading.
void reset_program_state() {
  reset_shared_records();
  reset_status_rows();
  reset_sky_drawing();
  reset_cursor();
  reset_mouse_walk();
  reset_hand_steering();
  reset_constellation_lookup();
}

int run_hemelkam_main() {
  reset_program_state();
  load_constellation_texts();
  start_up();

  read_key(); // the intro screen stays until a key
  pc::textcolor(0);
  pc::clrscr();
  pc::textcolor(7);

  pc::setgraphmode(geometry.mode);
  apply_palette();
  apply_real_sky_palette();
  draw_status_rows();
  // A click on the picture walks the cursor there; a drag and the wheel steer the view.
  pc::install_key_source(&POINTER_KEYS);
  main_loop();
  pc::install_key_source(nullptr);

  read_key(); // the last picture stays until a key
  pc::restorecrtmode();
  pc::gotoxy(1, 24);
  show_closing_screen();
  read_key();
  pc::clrscr();
  return 0;
}
