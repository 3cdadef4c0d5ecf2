// Entry of hemelkam-main in the browser: the page's arguments, the clock's zone of a shared link,
// the web backend, and the program once more each time the user starts it again after its end.
// The zone (?utcoffset) is read here and not in the web backend because it is a setting of the
// real sky (real_sky_options in sky/), which the platform layer must not reach up to; its reply
// text is kept here for the page to read, as the backend keeps its own.
#include <emscripten.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "fields/navigation.h"
#include "fields/status_rows.h"
#include "main/options.h"
#include "main/program.h"
#include "platform/backend.h"
#include "platform/backends/web.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "shared/records.h"
#include "sky/constellation_lookup.h"
#include "sky/real_sky.h"
#include "texts/catalogue.h"
#include "texts/language.h"

namespace {

// The zone of the clock from the address, minutes east of UT; none: the browser's own.
bool zone_given = false;
int zone_offset_min = 0;
std::string reply;
std::string screen_text; // the reply of hk_web_screen_text
int field_places[FIELD_COUNT * 3 + 1] = {};

// The largest offset of a civil zone, minutes.
constexpr int LARGEST_OFFSET_MIN = 14 * 60;

// "+HH:MM" or "-HH:MM" to minutes east of UT; false for anything else.
bool parse_utc_offset(std::string_view text, int& minutes) {
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return false;
  int hours = 0, mins = 0;
  const auto two = [&](std::size_t at, int& value) {
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + 2, value);
    return error == std::errc{} && end == first + 2 && first[0] >= '0' && first[1] >= '0';
  };
  if (!two(1, hours) || !two(4, mins) || mins > 59) return false;
  const int total = hours * 60 + mins;
  if (total > LARGEST_OFFSET_MIN) return false;
  minutes = text[0] == '-' ? -total : total;
  return true;
}

} // namespace

// The offset from UT of the zone in which the address's clock was read (?utcoffset=+HH:MM, which
// a shared link carries), so that the real sky turns that clock into the same UT as the sender's
// page did; an empty reply, or why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hk_web_set_utc_offset(const char* text) {
  const std::string_view given = text ? text : "";
  reply.clear();
  if (!parse_utc_offset(given, zone_offset_min)) {
    char largest[8];
    std::snprintf(largest, sizeof largest, "%02d:%02d", LARGEST_OFFSET_MIN / 60, LARGEST_OFFSET_MIN % 60);
    reply = message_with(Text::browser_utc_offset_format, {largest, given});
    return reply.c_str();
  }
  zone_given = true;
  return reply.c_str();
}

// Whether the program would refuse an argument the page makes from its address (such as
// --longitude=DEG): 1 when it would, and then the page says so; the program, given it, ignores it.
extern "C" EMSCRIPTEN_KEEPALIVE int hk_web_argument_refused(const char* argument) {
  const char* argv[] = {"hemelkam-main", argument ? argument : ""};
  std::ostringstream out, err;
  const Language language = text_language; // the reading chooses one; the page's stays
  read_main_arguments(2, argv, out, err);
  text_language = language;
  return err.str().empty() ? 0 : 1;
}

// The cp437 text with its trailing blanks cut, in UTF-8.
std::string trimmed_utf8(const std::string& cp437) {
  const std::size_t end = cp437.find_last_not_of(' ');
  return pc::cp437_to_utf8(end == std::string::npos ? std::string() : cp437.substr(0, end + 1));
}

// What the screen shows as text for the page's readers, in UTF-8, a line each: the text console's
// rows (empty rows left out), or over the graphics the open panel's lines and the status rows.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hk_web_screen_text() {
  screen_text.clear();
  if (!pc::graphics_view().graphics_mode) {
    const pc::ConsoleView console = pc::console_view();
    for (int row = 0; row < pc::TEXT_ROWS; ++row) {
      std::string line;
      for (int column = 0; column < pc::TEXT_COLUMNS; ++column)
        line += static_cast<char>(console.cells[row * pc::TEXT_COLUMNS + column].ch);
      const std::string text = trimmed_utf8(line);
      if (!text.empty()) screen_text += text + "\n";
    }
    return screen_text.c_str();
  }
  for (const std::string& line : lookup.panel_lines) screen_text += trimmed_utf8(line) + "\n";
  for (const std::string* row : {&status_rows.row23, &status_rows.row24, &status_rows.row25})
    if (!row->empty()) screen_text += trimmed_utf8(*row) + "\n";
  return screen_text.c_str();
}

// The status rows for the page's larger copy of them, in UTF-8, ended by "\n" each; empty while
// the text console is on view.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hk_web_status_rows() {
  screen_text.clear();
  if (!pc::graphics_view().graphics_mode) return screen_text.c_str();
  for (const std::string* row : {&status_rows.row23, &status_rows.row24, &status_rows.row25})
    screen_text += pc::cp437_to_utf8(*row) + "\n";
  return screen_text.c_str();
}

// The field that Tab and Shift-Tab go on from, and how many the cycle has on this display.
extern "C" EMSCRIPTEN_KEEPALIVE int hk_web_current_field() { return current_field; }
extern "C" EMSCRIPTEN_KEEPALIVE int hk_web_field_cycle() { return field_cycle_length(); }

// Whether the sky is set to follow the clock (kloktijd Y on a display with two pages), while the
// graphics are on view: the page then keeps the screen awake.
extern "C" EMSCRIPTEN_KEEPALIVE int hk_web_clock_follow_on() {
  return settings.clock_follow && geometry.page_flipping && pc::graphics_view().graphics_mode ? 1 : 0;
}

// Where each field stands, in field order: its row (23 to 25), first and last column (from 1);
// after the last field a row 0 ends the list.
extern "C" EMSCRIPTEN_KEEPALIVE const int* hk_web_field_layout() {
  for (int i = 0; i < FIELD_COUNT; ++i) {
    field_places[3 * i] = FIELD_LAYOUT[i].row;
    field_places[3 * i + 1] = FIELD_LAYOUT[i].first_column;
    field_places[3 * i + 2] = FIELD_LAYOUT[i].last_column;
  }
  field_places[3 * FIELD_COUNT] = 0;
  return field_places;
}

// The page passes --precise (and --longitude, --latitude) as arguments.
int main(int argc, char** argv) {
  if (!read_main_arguments(argc, argv, std::cout, std::cerr).run) return 0;
  real_sky_options.zone_fixed = zone_given;
  real_sky_options.utc_offset_min = zone_offset_min;
  for (;;) {
    pc::reset_layer();
    pc::web_backend_install();
    int code = 0;
    try {
      code = run_hemelkam_main();
    } catch (const pc::ProgramExit& exit) {
      code = exit.code;
    }
    pc::web_backend_wait_restart(code);
  }
}
