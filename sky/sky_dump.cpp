// The sky of the last drawing as a table.
#include "sky/sky_dump.h"

#include <cmath>
#include <cstdio>

#include "astro/constants.h"
#include "astro/planets.h"
#include "shared/records.h"
#include "sky/deep_sky.h"
#include "sky/draw.h"
#include "sky/real_sky.h"
#include "sky/star_field.h"

namespace {

struct Row {
  double ra_h, dec_deg, altitude_deg, azimuth_deg;
};

// A direction of the engine's convention in the drawing's frame.
Row row_of(Vec3 v) {
  Row r;
  const real_sky::RaDec place = real_sky::ra_dec_of(real_sky::from_sky_vec(v));
  r.ra_h = place.ra_h;
  r.dec_deg = place.dec_deg;
  const double up = std::fmax(-1.0, std::fmin(1.0, vec_dot(v, view_frame.zenith)));
  r.altitude_deg = rad_to_deg(std::asin(up));
  r.azimuth_deg = rad_to_deg(std::atan2(vec_dot(v, view_frame.east), vec_dot(v, view_frame.north)));
  if (r.azimuth_deg < 0) r.azimuth_deg += 360.0;
  return r;
}

std::string fixed(double v, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

constexpr double NO_MAGNITUDE = NAN;

// One row; a negative fraction or diameter, or a magnitude that is not a number, leaves its cell
// empty, and so does a body not drawn.
std::string line(const char* kind, int index, const std::string& name, const Row& r, bool drawn, double x,
                 double y, double fraction, double diameter_deg = -1, DrawnLabel label = {},
                 double magnitude = NO_MAGNITUDE) {
  std::string out = std::string(kind) + "," + std::to_string(index) + "," + name + "," +
                    fixed(r.ra_h, 6) + "," + fixed(r.dec_deg, 5) + "," + fixed(r.altitude_deg, 5) +
                    "," + fixed(r.azimuth_deg, 5) + ",";
  if (drawn) out += std::to_string(int(x)) + "," + std::to_string(int(y));
  else out += ",";
  out += ",";
  if (fraction >= 0) out += fixed(fraction, 5);
  out += ",";
  if (!std::isnan(magnitude)) out += fixed(magnitude, 2);
  out += ",";
  if (drawn && diameter_deg >= 0) out += fixed(diameter_deg, 5);
  out += ",";
  if (label.drawn) out += std::to_string(label.x) + "," + std::to_string(label.y);
  else out += ",";
  return out + "\n";
}

// The program's own model's lit fraction of a planet: circles about the Sun, the Earth's of
// radius 1, the planet at mean distance A and synodic phase M from the far side of the Sun.
double model_fraction(char letter) {
  const PlanetRow* row = find_planet_elements(letter);
  if (row == nullptr) return 1;
  const double m = synodic_phase(days_since_epoch(*row, settings.day, settings.month, settings.year,
                                                  settings.hour, settings.minute),
                                 row->synodic_period_days);
  const double a = row->mean_distance_au;
  const double d = std::sqrt(1 + a * a + 2 * a * std::cos(m));
  if (!(d > 0)) return 1;
  const double c = std::fmax(-1.0, std::fmin(1.0, (a * a + d * d - 1) / (2 * a * d)));
  return (1 + c) / 2;
}

// The planet's English name in lower case, as the table names it.
std::string english_name(char letter) {
  const PlanetRow* row = find_planet_elements(letter);
  std::string name = row == nullptr ? "" : row->name;
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

} // namespace

std::string sky_csv() {
  const bool real = real_sky_options.on && real_sky_state.valid;
  std::string out =
      "kind,index,name,ra_h,dec_deg,altitude_deg,azimuth_deg,screen_x,screen_y,illuminated_fraction,"
      "magnitude,diameter_deg,label_x,label_y\n";
  const int last_star = real ? last_drawn_star() : STAR_COUNT;
  for (int i = 1; i <= last_star; ++i) {
    const Vec3 v = real ? real_sky::to_sky_vec(real_sky_state.star_apparent[i])
                        : radec_to_vec(deg_to_rad(StarCatalogue[i].declination),
                                       StarCatalogue[i].right_ascension);
    const ScreenStarEntry& e = ScreenStarTable[i];
    const std::string name = i > STAR_COUNT ? "HIP " + std::to_string(star_hipparcos(i)) : "";
    out += line("star", i, name, row_of(v), e.x != OFF_PICTURE && e.constellation != 0, e.x, e.y, -1,
                -1, {}, star_magnitude(i) / 100.0);
  }
  for (int k = 1; k <= 8; ++k) {
    const char letter = planet_table[k].letter;
    const Vec3 v = real ? real_sky::to_sky_vec(real_sky_state.planets[k].apparent)
                        : planet_direction(letter, settings.day, settings.month, settings.year,
                                           settings.hour, settings.minute,
                                           view_frame.sidereal_day_count);
    const DrawnObject& d = drawn_objects.planets[k];
    out += line("planet", k, english_name(letter), row_of(v), d.drawn, d.x, d.y,
                real ? real_sky_state.planets[k].illuminated_fraction : model_fraction(letter), -1,
                d.label);
  }
  const Vec3 sun = real ? real_sky::to_sky_vec(real_sky_state.sun.apparent)
                        : sun_direction(view_frame.sidereal_day_count);
  out += line("sun", 1, "sun", row_of(sun), drawn_objects.sun.drawn, drawn_objects.sun.x,
              drawn_objects.sun.y, -1, drawn_objects.sun.diameter_deg, drawn_objects.sun.label);
  if (real) {
    out += line("moon", 1, "moon", row_of(real_sky::to_sky_vec(real_sky_state.moon.apparent)),
                drawn_objects.moon.drawn, drawn_objects.moon.x, drawn_objects.moon.y,
                real_sky_state.moon.illuminated_fraction, drawn_objects.moon.diameter_deg,
                drawn_objects.moon.label);
    // The deep sky in its table's order, when the drawing took it.
    for (std::size_t k = 0; k < deep_sky_places.size(); ++k) {
      const DeepSkyObject& o = DeepSkyObjects[k];
      const DeepSkyPlace& p = deep_sky_places[k];
      out += line("dso", static_cast<int>(k) + 1, o.name, row_of(p.apparent), p.drawn, p.x, p.y, -1,
                  o.major_arcmin > 0 ? p.diameter_deg : -1, {},
                  o.magnitude == DEEP_SKY_NO_MAGNITUDE ? NO_MAGNITUDE : o.magnitude / 100.0);
    }
  }
  return out;
}
