// The command line of hemelkam-main.
#include "main/options.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "sky/real_sky.h"
#include "sky/star_field.h"
#include "texts/catalogue.h"

namespace {

// A decimal number of degrees from -limit to limit, both ends included.
bool parse_degrees(const std::string& text, double limit, double& degrees) {
  const char* end = text.data() + text.size();
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty() || !(value >= -limit && value <= limit))
    return false;
  degrees = value;
  return true;
}

// The value of --NAME VALUE or --NAME=VALUE at argv[i] (i moves past a separate value), or
// nothing when the argument is another one.
bool option_value(const std::string& name, int argc, const char* const* argv, int& i,
                  std::string& value) {
  const std::string arg = argv[i];
  if (arg == name) {
    value = i + 1 < argc ? argv[++i] : "";
    return true;
  }
  if (arg.rfind(name + "=", 0) == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

} // namespace

bool parse_longitude(const std::string& text, double& degrees) {
  return parse_degrees(text, 180, degrees);
}

bool parse_latitude(const std::string& text, double& degrees) {
  return parse_degrees(text, 90, degrees);
}

MainArguments read_main_arguments(int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& err) {
  std::string warning;
  use_language(choose_language(argc, argv, std::getenv(LANGUAGE_SETTING), "hemelkam-main", warning));
  err << warning;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out << message_with(Text::main_usage) << '\n';
      return {false};
    }
    if (arg == "--version") {
      out << message_with(Text::main_version, {HEMELKAM_VERSION}) << '\n';
      return {false};
    }
    if (arg == "--precise") {
      real_sky_options.on = true;
      continue;
    }
    std::string value;
    if (option_value("--lang", argc, argv, i, value)) continue; // chosen above, with its value
    if (option_value("--longitude", argc, argv, i, value)) {
      if (!parse_longitude(value, real_sky_options.longitude_deg)) {
        err << message_with(Text::main_bad_longitude, {pc::shown_input(value)}) << '\n';
      }
      continue;
    }
    if (option_value("--latitude", argc, argv, i, value)) {
      if (!parse_latitude(value, real_sky_options.latitude_deg)) {
        err << message_with(Text::main_bad_latitude, {pc::shown_input(value)}) << '\n';
      }
      continue;
    }
    if (option_value("--limit", argc, argv, i, value)) {
      if (!parse_limit(value, real_sky_options.limit_tenths)) {
        err << message_with(Text::main_bad_limit, {pc::shown_input(value)}) << '\n';
      }
      continue;
    }
    if (arg == "--no-milky-way") {
      real_sky_options.milky_way = false;
      continue;
    }
    if (arg == "--no-deep-sky") {
      real_sky_options.deep_sky = false;
      continue;
    }
    err << message_with(Text::main_unknown_argument, {pc::shown_input(arg)}) << '\n';
  }
  if (real_sky_options.on) pc::set_window_title(pc::cp437_to_utf8(text(Text::main_title_real_sky)));
  return {true};
}
