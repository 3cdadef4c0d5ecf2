// The stars a drawing takes, down to the limiting magnitude.
#include "sky/star_field.h"

#include <algorithm>

#include "shared/records.h"
#include "sky/draw.h"
#include "sky/precise_sky.h"

namespace {

constexpr double E4_DEG = 1.0E-4; // the added stars' places are in 1/10000 degree


bool real_sky() { return precise_options.on; }

} // namespace

std::int16_t star_magnitude(int index) {
  if (index <= STAR_COUNT) return StarCatalogue[index].magnitude;
  return AddedStarMagnitude[index - FIRST_ADDED_STAR];
}

std::uint8_t star_constellation(int index) {
  if (index <= STAR_COUNT) return StarCatalogue[index].constellation;
  return AddedStarConstellation[index - FIRST_ADDED_STAR];
}

std::int32_t star_hipparcos(int index) {
  return index <= STAR_COUNT ? 0 : AddedStarHipparcos[index - FIRST_ADDED_STAR];
}

double added_star_ra_deg(int index) {
  return AddedStarRightAscension[index - FIRST_ADDED_STAR] * E4_DEG;
}

double added_star_dec_deg(int index) {
  return AddedStarDeclination[index - FIRST_ADDED_STAR] * E4_DEG;
}

int last_drawn_star() {
  if (!real_sky()) return STAR_COUNT;
  const int faintest = precise_options.limit_tenths * 10;
  const std::int16_t* end = std::upper_bound(AddedStarMagnitude, AddedStarMagnitude + ADDED_STAR_COUNT,
                                             faintest, [](int limit, std::int16_t m) { return limit < m; });
  return STAR_COUNT + static_cast<int>(end - AddedStarMagnitude);
}

int star_code(int index) {
  const std::int16_t magnitude = star_magnitude(index);
  if (!real_sky()) return magnitude_class(magnitude);
  if (magnitude > precise_options.limit_tenths * 10) return STAR_NOT_DRAWN;
  const int look = magnitude_class(magnitude);
  if (look != 0) return look;
  return geometry.colour_display ? FAINT_STAR_CODE : STAR_NOT_DRAWN;
}

bool parse_limit(const std::string& text, int& tenths) {
  std::size_t k = 0;
  int whole = 0;
  while (k < text.size() && text[k] >= '0' && text[k] <= '9' && k < 2) whole = whole * 10 + (text[k++] - '0');
  if (k == 0) return false;
  int tenth = 0;
  if (k < text.size()) {
    if (text[k] != '.' || k + 2 != text.size() || text[k + 1] < '0' || text[k + 1] > '9') return false;
    tenth = text[k + 1] - '0';
  }
  const int value = whole * 10 + tenth;
  if (value < LIMIT_LOWEST_TENTHS || value > LIMIT_HIGHEST_TENTHS) return false;
  tenths = value;
  return true;
}
