// The real sky's names on the picture, Dutch and English.
#include "texts/sky_names.h"

#include "texts/language.h"

namespace {

// By body: the Sun, the planet table's eight, the Moon.
constexpr std::string_view BODY_NAMES_NL[10] = {"Zon",     "Venus",    "Mercurius", "Mars",
                                                "Jupiter", "Saturnus", "Uranus",    "Neptunus",
                                                "Pluto",   "Maan"};
constexpr std::string_view BODY_NAMES_EN[10] = {"Sun",     "Venus",  "Mercury", "Mars",
                                                "Jupiter", "Saturn", "Uranus",  "Neptune",
                                                "Pluto",   "Moon"};
// By azimuth from North through East, 45 degrees apart.
constexpr std::string_view COMPASS_NL[8] = {"N", "NO", "O", "ZO", "Z", "ZW", "W", "NW"};
constexpr std::string_view COMPASS_EN[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

} // namespace

std::string_view sky_body_name(int body) {
  if (body < 0 || body > 9) return {};
  return text_language == Language::English ? BODY_NAMES_EN[body] : BODY_NAMES_NL[body];
}

std::string_view compass_point_name(int point) {
  if (point < 0 || point > 7) return {};
  return text_language == Language::English ? COMPASS_EN[point] : COMPASS_NL[point];
}
