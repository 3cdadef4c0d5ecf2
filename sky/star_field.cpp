// The stars a drawing takes, down to the limiting magnitude.
#include "sky/star_field.h"

#include <algorithm>

#include "astro/constants.h"
#include "shared/records.h"

namespace {

bool real_sky_on() { return real_sky_options.on; }

} // namespace

int magnitude_class(std::int16_t magnitude) {
  if (magnitude < 100) return 15;
  if (magnitude < 280) return 5;
  if (magnitude < 400) return 7;
  if (magnitude < 500) return 4;
  if (magnitude < 600) return 8;
  return 0;
}

std::int32_t star_hipparcos(int index) {
  return index <= STAR_COUNT ? 0 : AddedStarHipparcos[index - FIRST_ADDED_STAR];
}

double added_star_ra_deg(int index) {
  return AddedStarRightAscension[index - FIRST_ADDED_STAR] * astro::DEGREES_PER_E4DEG;
}

double added_star_dec_deg(int index) {
  return AddedStarDeclination[index - FIRST_ADDED_STAR] * astro::DEGREES_PER_E4DEG;
}

int last_drawn_star() {
  if (!real_sky_on()) return STAR_COUNT;
  const int faintest = real_sky_options.limit_tenths * 10;
  const std::int16_t* end = std::upper_bound(AddedStarMagnitude, AddedStarMagnitude + ADDED_STAR_COUNT,
                                             faintest, [](int limit, std::int16_t m) { return limit < m; });
  return STAR_COUNT + static_cast<int>(end - AddedStarMagnitude);
}

int star_code(int index) {
  const std::int16_t magnitude = star_magnitude(index);
  if (!real_sky_on()) return magnitude_class(magnitude);
  if (magnitude > real_sky_options.limit_tenths * 10) return STAR_NOT_DRAWN;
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

namespace {

constexpr double ZONE_HEIGHT_DEG = 10.0;

} // namespace

const StarZones& star_zones() {
  static const StarZones zones = [] {
    StarZones z;
    // Cells: 18 bands of declination, each cut into about 360 cos(dec) / 10 pieces of right
    // ascension.
    std::vector<int> first_cell;
    std::vector<int> cells_in_band;
    int cells = 0;
    const int bands = static_cast<int>(180.0 / ZONE_HEIGHT_DEG);
    for (int b = 0; b < bands; ++b) {
      const double middle = -90.0 + (b + 0.5) * ZONE_HEIGHT_DEG;
      const int n = std::max(1, static_cast<int>(std::lround(360.0 / ZONE_HEIGHT_DEG * std::cos(deg_to_rad(middle)))));
      first_cell.push_back(cells);
      cells_in_band.push_back(n);
      cells += n;
    }
    z.zone_of.resize(ADDED_STAR_COUNT);
    std::vector<Vec3> sum(static_cast<std::size_t>(cells), Vec3{0, 0, 0});
    std::vector<Vec3> direction(ADDED_STAR_COUNT);
    for (int k = 0; k < ADDED_STAR_COUNT; ++k) {
      const int i = FIRST_ADDED_STAR + k;
      const double ra = added_star_ra_deg(i), dec = added_star_dec_deg(i);
      const int b = std::min(bands - 1, static_cast<int>((dec + 90.0) / ZONE_HEIGHT_DEG));
      const int cell = first_cell[b] + std::min(cells_in_band[b] - 1, static_cast<int>(ra / 360.0 * cells_in_band[b]));
      z.zone_of[k] = static_cast<std::uint16_t>(cell);
      direction[k] = radec_to_vec(deg_to_rad(dec), ra / astro::DEGREES_PER_HOUR);
      Vec3& s = sum[static_cast<std::size_t>(cell)];
      s = {s.x + direction[k].x, s.y + direction[k].y, s.z + direction[k].z};
    }
    z.centre.resize(static_cast<std::size_t>(cells));
    z.radius_rad.assign(static_cast<std::size_t>(cells), 0.0);
    for (int c = 0; c < cells; ++c) {
      const Vec3 s = sum[static_cast<std::size_t>(c)];
      const double n = std::sqrt(vec_dot(s, s));
      z.centre[static_cast<std::size_t>(c)] = n > 0 ? Vec3{s.x / n, s.y / n, s.z / n} : Vec3{0, 0, 1};
    }
    z.members.resize(static_cast<std::size_t>(cells));
    for (int k = 0; k < ADDED_STAR_COUNT; ++k) {
      const std::size_t c = z.zone_of[k];
      z.radius_rad[c] = std::max(z.radius_rad[c], angle_between(z.centre[c], direction[k]));
      z.members[c].push_back(k);
    }
    return z;
  }();
  return zones;
}

void zones_in_reach(const StarZones& zones, const real_sky::Matrix& m, Vec3 zenith, double lowest_height_rad,
                    Vec3 view, double widest_rad, double margin_rad, std::vector<char>& reach) {
  reach.resize(zones.centre.size());
  for (std::size_t k = 0; k < zones.centre.size(); ++k) {
    const real_sky::Xyz v = real_sky::from_sky_vec(zones.centre[k]);
    const Vec3 c = real_sky::to_sky_vec(real_sky::times(m, v));
    const double r = zones.radius_rad[k] + margin_rad;
    const bool above = vec_dot(c, zenith) > std::sin(std::fmax(-astro::PI / 2, lowest_height_rad - r));
    const bool near = widest_rad + r >= astro::PI || vec_dot(c, view) > std::cos(widest_rad + r);
    reach[k] = above && near;
  }
}

double camera_reach_rad() {
  const double f = settings.focal_length;
  if (!(f > 0)) return astro::PI / 2;
  const double reach = film_angle_rad(astro::RADIUS_LIMIT_MM, f, settings.linear_projection);
  return std::fmin(reach, astro::PI / 2);
}
