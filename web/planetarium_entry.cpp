// Entry of hemelkam-main in the browser: the page's arguments, the clock's zone of a shared link,
// the web backend, and the program once more each time the user starts it again after its end.
// The zone (?utcoffset) is read here and not in the web backend because it is a setting of the
// real sky (precise_options in sky/), which the platform layer must not reach up to; its reply
// text is kept here for the page to read, as the backend keeps its own.
#include <emscripten.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "main/options.h"
#include "main/program.h"
#include "platform/backend.h"
#include "platform/backends/web.h"
#include "sky/precise_sky.h"
#include "texts/catalogue.h"

namespace {

// The zone of the clock from the address, minutes east of UT; none: the browser's own.
bool zone_given = false;
int zone_offset_min = 0;
std::string reply;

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

// The page passes --precise (and --longitude, --latitude) as arguments.
int main(int argc, char** argv) {
  if (!read_main_arguments(argc, argv, std::cout, std::cerr).run) return 0;
  precise_options.zone_fixed = zone_given;
  precise_options.utc_offset_min = zone_offset_min;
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
