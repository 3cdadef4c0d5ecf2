// The sky drawing pass: one photograph of the stars, the horizon, the planets and the Sun.
#include "sky/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "astro/real_sky_engine.h"
#include "fields/status_rows.h"
#include "platform/graphics.h"
#include "shared/drawing.h"
#include "shared/records.h"
#include "sky/deep_sky.h"
#include "sky/milky_way.h"
#include "sky/real_sky.h"
#include "sky/sky_names.h"
#include "sky/star_field.h"
#include "texts/catalogue.h"

ScreenStarEntry ScreenStarTable[ALL_STAR_COUNT + 1];
ViewFrame view_frame;
DrawnObjects drawn_objects;

namespace {

constexpr int READY_COLOUR = 2; // green: "klaar  " under the finished picture

// The apparent radius given to the Sun's disc, degrees.
constexpr double SUN_RADIUS_DEG = 0.3;
// The smallest Sun disc, pixels.
constexpr int SUN_MIN_RADIUS = 2;
// The largest radius an unsigned 16-bit number holds.
constexpr double SUN_MAX_RADIUS = 65535.0;

Vec3 star_direction(const StarRecord& star) {
  return radec_to_vec(deg_to_rad(star.declination), star.right_ascension);
}

// The catalogue's directions never change, so each star's vector is computed once per process.
// The real sky draws the apparent places of its last drawing instead.
const Vec3* star_directions() {
  if (real_sky_options.on && real_sky_state.valid) return real_sky_state.star_drawn;
  static Vec3 directions[STAR_COUNT + 1];
  static bool filled = false;
  if (!filled) {
    for (int i = 1; i <= STAR_COUNT; ++i) directions[i] = star_direction(StarCatalogue[i]);
    filled = true;
  }
  return directions;
}

// The real sky's many added stars through the drawing's prepared camera, the projection's rule
// taken from dot products alone (no angle is computed): below the horizon, 90 degrees or more from
// the line of sight, or a film radius over the limit is not visible; the film position rounded
// halves to even; visible strictly inside the frame lines.
//   s       the star's drawn direction, unit vector, frame of the drawing
//   result  whether it is visible, and then its pixel (x, y)
bool project_added_star(const PreparedProjection& c, Vec3 s, std::int16_t& x, std::int16_t& y) {
  // Most stars fail one of the first two tests; one branch for both, since the stars come in no
  // order over the sky and a branch per test would be guessed wrong the more often.
  const double z = vec_dot(s, c.zenith), d = vec_dot(s, c.view);
  if ((z < 0) | !(d > 0) | (d < c.reject_below_cos)) return false;
  const double a = vec_dot(s, c.right), b = vec_dot(s, c.up);
  const double sine_squared = a * a + b * b;
  // Film displacement per unit of (a, b): r / sin alpha, with r = f tan alpha or f alpha.
  double k;
  if (c.linear) {
    k = c.focal_length_mm / d;
  } else {
    const double sine = std::sqrt(sine_squared);
    k = sine > 0 ? c.focal_length_mm * std::atan2(sine, d) / sine : c.focal_length_mm;
  }
  // The film radius k sin alpha over the limit (a negative lens never is).
  if (k > 0 && k * k * sine_squared > astro::RADIUS_LIMIT_MM * astro::RADIUS_LIMIT_MM) return false;
  const double px = std::nearbyint(c.frame.centre_x + c.frame.pixels_per_mm_x * (k * a));
  const double py = std::nearbyint(c.frame.centre_y - c.frame.pixels_per_mm_y * (-k * b));
  if (!((c.frame.frame_left < px) & (px < c.frame.frame_right) & (c.frame.frame_top < py) &
        (py < c.frame.frame_bottom)))
    return false;
  // Inside the frame lines a pixel fits in 16 bits.
  x = static_cast<std::int16_t>(px);
  y = static_cast<std::int16_t>(py);
  return true;
}

PreparedProjection prepared_camera(const FrameMapping& frame) {
  return prepare_projection(view_frame.horizontal, view_frame.zenith, view_frame.view,
                            settings.linear_projection, frame, settings.focal_length,
                            settings.view_height_rad);
}

// Radius of the Sun's disc in pixels: 0.3 degrees on the film, at least 2. The size of the focal
// length counts, so a negative lens gives the same disc as a positive one; a huge lens gives the
// largest disc an unsigned 16-bit radius holds instead of wrapping around.
int sun_radius() {
  const double pixels = deg_to_rad(SUN_RADIUS_DEG) * geometry.pixels_per_mm_x *
                        std::fabs(settings.focal_length);
  double whole = std::trunc(pixels);
  if (!(whole < SUN_MAX_RADIUS - 1.0)) whole = SUN_MAX_RADIUS - 1.0;
  if (!(whole >= 0.0)) whole = 0.0;
  const int radius = static_cast<int>(whole) + 1;
  return radius < SUN_MIN_RADIUS ? SUN_MIN_RADIUS : radius;
}

// The smallest disc of the real sky's Sun and Moon: radius 3, 7 pixels across, on which the Moon's
// phase still shows and which looks like nothing else on the picture (the cursor's cross is 5 x 3).
constexpr int TRUE_DISC_MIN_RADIUS = 3;

// Radius in pixels of the real sky's disc of a true angular radius: the film's scale at the
// centre of the picture (pixels per millimetre x focal length, per radian), and the disc's pixel
// rule, by which radius r covers 2r + 1 pixels across: r = the true radius in pixels less one half,
// rounded; at least TRUE_DISC_MIN_RADIUS, and no more than an unsigned 16-bit radius holds.
int true_disc_radius(double angular_radius_rad) {
  const double pixels =
      angular_radius_rad * geometry.pixels_per_mm_x * std::fabs(settings.focal_length) - 0.5;
  double whole = std::round(pixels);
  if (!(whole < SUN_MAX_RADIUS)) whole = SUN_MAX_RADIUS;
  if (!(whole >= TRUE_DISC_MIN_RADIUS)) whole = TRUE_DISC_MIN_RADIUS;
  return static_cast<int>(whole);
}

// The vertical radius the layer gives a disc of this radius on the screen (pieslice's rule).
int disc_height(int radius) {
  return static_cast<int>(pc::disc_vertical_radius(radius, geometry.screen_width, geometry.screen_height));
}

// The page on view is page_counter mod 2; the parity of a 32-bit count is its lowest bit.
int page_of(std::int32_t counter) { return static_cast<int>(static_cast<std::uint32_t>(counter) & 1u); }
int page_after(std::int32_t counter) { return page_of(counter) ^ 1; }

} // namespace

void reset_sky_drawing() {
  for (ScreenStarEntry& entry : ScreenStarTable) entry = {};
  view_frame = {};
  drawn_objects = {};
}

static void block_2x2(int x, int y, int colour) {
  put_pixel_clamped(x, y, colour);
  put_pixel_clamped(x + 1, y, colour);
  put_pixel_clamped(x, y + 1, colour);
  put_pixel_clamped(x + 1, y + 1, colour);
}

void draw_star_dot(int x, int y, int code) {
  switch (code) {
  case 15: block_2x2(x, y, 15); break;
  case 5: block_2x2(x, y, 5); break;
  case 7: put_pixel_clamped(x, y, 15); break;
  case 4: put_pixel_clamped(x, y, 7); break;
  case 8: put_pixel_clamped(x, y, 4); break;
  case 14: block_2x2(x, y, 14); break;
  case 1: put_pixel_clamped(x, y, 14); break;
  case 6: put_pixel_clamped(x, y, 1); break;
  case FAINT_STAR_CODE: put_pixel_clamped(x, y, FAINT_STAR_COLOUR); break;
  default: break;
  }
}

void draw_planet_dot(int x, int y, int colour) {
  put_pixel_clamped(x, y, colour);
  put_pixel_clamped(x + 1, y, colour);
  put_pixel_clamped(x + 1, y + 1, colour);
  put_pixel_clamped(x, y + 1, colour);
}

std::int16_t rad_to_whole_degrees(double angle_rad) {
  const double degrees = std::round(rad_to_deg(angle_rad));
  if (std::isnan(degrees)) return 0;
  if (degrees < -32768.0) return -32768;
  if (degrees > 32767.0) return 32767;
  return static_cast<std::int16_t>(degrees);
}

Observer current_observer() {
  const double latitude_rad = real_sky_options.on ? real_sky_latitude_rad() : settings.latitude_rad;
  return Observer{latitude_rad,  settings.day,    settings.month,          settings.year,
                  settings.hour, settings.minute, settings.view_direction, settings.view_height};
}

FrameMapping frame_mapping() {
  return FrameMapping{geometry.centre_x,      geometry.centre_y,     geometry.pixels_per_mm_x,
                      geometry.pixels_per_mm_y, geometry.frame_left, geometry.frame_right,
                      geometry.frame_top,       geometry.frame_bottom};
}

ScreenPoint project_in_view(Vec3 direction, bool below_horizon_allowed, const FrameMapping& frame) {
  return project_to_screen(view_frame.horizontal, view_frame.zenith, view_frame.view, direction,
                           below_horizon_allowed, settings.linear_projection, frame,
                           settings.focal_length, settings.view_height_rad);
}

ScreenPoint project_star(int index) {
  if (index < 1 || index > last_drawn_star() || star_code(index) == STAR_NOT_DRAWN)
    return ScreenPoint{false, 0, 0};
  if (index > STAR_COUNT) {
    std::int16_t x = 0, y = 0;
    const bool visible = project_added_star(prepared_camera(frame_mapping()), star_directions()[index], x, y);
    return ScreenPoint{visible, x, y};
  }
  return project_in_view(star_directions()[index], false, frame_mapping());
}

namespace {

// The page rule of the display in use; a two-page display builds the picture on the hidden page,
// which gets the status rows too; a one-page display clears only the area above the rows.
void prepare_page(bool plain_chain) {
  const int last_x = geometry.screen_width - 1;
  geometry.page_flipping = page_flipping_rule(geometry.driver, geometry.mode);
  if (geometry.page_flipping) {
    pc::setvisualpage(page_of(geometry.page_counter));
    pc::setactivepage(page_after(geometry.page_counter));
    pc::setviewport(0, 0, last_x, geometry.screen_height - 1, true);
    pc::cleardevice();
    reset_draw_colour();
    if (plain_chain)
      redraw_status_rows_cell_by_cell();
    else
      redraw_status_rows_on_cleared_page();
  } else {
    pc::setviewport(0, 0, last_x, geometry.screen_height - 3 * geometry.row_height - 1, true);
    pc::clearviewport();
  }
}

// Every star of the drawing, drawn when on the picture and recorded in the screen star table;
// a star the drawing leaves out is off the picture. The drawing's prepared camera serves all of
// them, unless the plain chain is asked for (the added stars take it always).
void draw_stars(const FrameMapping& frame, const PreparedProjection& camera, bool plain_chain) {
  const Vec3* directions = star_directions();
  const int last = last_drawn_star();
  const auto record = [](int i, bool visible, std::int16_t x, std::int16_t y) {
    ScreenStarEntry& entry = ScreenStarTable[i];
    entry.x = visible ? x : OFF_PICTURE;
    entry.y = visible ? y : OFF_PICTURE;
    entry.constellation = star_constellation(i);
  };
  // The catalogue's records in index order.
  for (int i = 1; i <= std::min(last, STAR_COUNT); ++i) {
    const int code = star_code(i);
    ScreenPoint p{false, 0, 0};
    if (code != STAR_NOT_DRAWN)
      p = plain_chain ? project_in_view(directions[i], false, frame)
                      : project_prepared(camera, directions[i], false);
    if (p.visible) draw_star_dot(p.x, p.y, code);
    record(i, p.visible, p.x, p.y);
  }
  if (last <= STAR_COUNT) return;
  // The real sky's added stars: every one off the picture first, then cell by cell of the sky
  // those of the cells the camera can show (real_sky_state.zone_reach), each cell's in index order.
  for (int i = FIRST_ADDED_STAR; i <= last; ++i) record(i, false, 0, 0);
  const StarZones& zones = star_zones();
  const std::vector<char>& reach = real_sky_state.zone_reach;
  for (std::size_t z = 0; z < zones.members.size(); ++z) {
    if (!reach[z]) continue;
    for (const int k : zones.members[z]) {
      const int i = FIRST_ADDED_STAR + k;
      if (i > last) break;
      std::int16_t x = 0, y = 0;
      const int code = star_code(i);
      if (code == STAR_NOT_DRAWN || !project_added_star(camera, directions[i], x, y)) continue;
      draw_star_dot(x, y, code);
      ScreenStarTable[i].x = x;
      ScreenStarTable[i].y = y;
    }
  }
}

// The horizon straight ahead in the linear mode; planets and Sun are cut off below it. Returns
// the lowest pixel row left for them.
int draw_horizon(const FrameMapping& frame) {
  const int last_y = geometry.screen_height - 1;
  if (!settings.linear_projection) return last_y;
  const ScreenPoint p = project_in_view(view_frame.horizontal, true, frame);
  if (!p.visible) return last_y;
  set_draw_colour(8);
  pc::line(geometry.frame_left + 1, p.y, geometry.frame_right - 1, p.y);
  pc::setviewport(0, 0, geometry.screen_width - 1, p.y, true);
  return p.y;
}

// The planets from Pluto to Venus, so that Venus lies on top.
void draw_planets(const FrameMapping& frame, bool real, int clip_bottom) {
  if (!settings.show_planets) return;
  for (int k = 8; k >= 1; --k) {
    const Vec3 v = real ? real_sky_state.planets[k].drawn
                        : planet_direction(planet_table[k].letter, settings.day, settings.month,
                                           settings.year, settings.hour, settings.minute,
                                           view_frame.sidereal_day_count);
    const ScreenPoint p = project_in_view(v, false, frame);
    if (p.visible) draw_planet_dot(p.x, p.y, planet_table[k].colour);
    drawn_objects.planets[k] = {p.visible && p.y <= clip_bottom, p.x, p.y, 0, 0, {}};
  }
}

// The Sun, still drawn up to half a degree below the horizon; in the real sky at its true size.
void draw_sun(const FrameMapping& frame, bool real, int clip_bottom) {
  if (!settings.show_sun) return;
  const Vec3 v = real ? real_sky_state.sun.drawn : sun_direction(view_frame.sidereal_day_count);
  const ScreenPoint p = project_in_view(v, true, frame);
  if (!p.visible) return;
  set_draw_colour(15);
  const int radius = real ? true_disc_radius(real_sky_state.sun.radius_rad) : sun_radius();
  const std::int16_t zenith_distance = rad_to_whole_degrees(angle_between(view_frame.zenith, v));
  if (zenith_distance < 90.5) {
    pc::pieslice(p.x, p.y, 0, 360, radius);
    const double diameter_deg =
        real ? 2 * rad_to_deg(real_sky_state.sun.radius_rad) : 2 * SUN_RADIUS_DEG;
    drawn_objects.sun = {p.y - disc_height(radius) <= clip_bottom, p.x, p.y, radius, diameter_deg, {}};
  }
}

// The real sky's Moon at its true size, with the planets, after the Sun, so that at an eclipse it
// covers the Sun: wholly where it is the larger (a total eclipse), leaving a ring where it is the
// smaller (an annular one).
void draw_moon(const FrameMapping& frame, bool real) {
  if (!real || !settings.show_planets) return;
  const Vec3 v = real_sky_state.moon.drawn;
  const ScreenPoint p = project_in_view(v, true, frame);
  if (p.visible && rad_to_whole_degrees(angle_between(view_frame.zenith, v)) < 90.5) {
    const int radius = true_disc_radius(real_sky_state.moon.radius_rad);
    const int pixels = draw_moon_disc(p.x, p.y, radius, v, real_sky_state.sun.drawn, view_frame,
                                      settings.view_height_rad,
                                      real_sky_state.moon.illuminated_fraction);
    drawn_objects.moon = {pixels > 0, p.x, p.y, radius, 2 * rad_to_deg(real_sky_state.moon.radius_rad),
                         {}};
  }
}

// Drawing may reach the whole screen again; on a two-page display the finished page goes on view
// at once and takes all further drawing.
void show_finished_page() {
  pc::setviewport(0, 0, geometry.screen_width - 1, geometry.screen_height - 1, true);
  if (geometry.page_flipping) {
    const int finished = page_after(geometry.page_counter);
    pc::setvisualpage(finished);
    pc::setactivepage(finished);
    geometry.page_counter =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(geometry.page_counter) + 1u);
  }
}

// The status word, and the latitude field next.
void finish_drawing(bool plain_chain) {
  if (plain_chain) {
    set_draw_colour(READY_COLOUR);
    draw_text_cell_by_cell(std::string(text(Text::status_ready)), STATUS_WORD_SLOT);
  } else {
    draw_status_word(text(Text::status_ready), READY_COLOUR);
  }
  reopen_latitude_field();
}

void draw_sky_pass(bool plain_chain) {
  prepare_page(plain_chain);
  const bool real = real_sky_options.on;
  view_frame = real ? prepare_real_sky(current_observer()) : build_view_frame(current_observer());
  drawn_objects = DrawnObjects{};
  const FrameMapping frame = frame_mapping();
  // The camera of the drawing, prepared once for the Milky Way, the deep sky and the stars.
  const PreparedProjection camera = prepared_camera(frame);
  if (real && real_sky_options.milky_way) draw_milky_way(camera);
  if (real) {
    deep_sky_places.clear();
    if (real_sky_options.deep_sky) draw_deep_sky(view_frame, camera);
  }
  draw_stars(frame, camera, plain_chain);
  const int clip_bottom = draw_horizon(frame);
  draw_planets(frame, real, clip_bottom);
  draw_sun(frame, real, clip_bottom);
  draw_moon(frame, real);
  if (real) draw_sky_names(frame);
  show_finished_page();
  finish_drawing(plain_chain);
}

} // namespace

void draw_sky() { draw_sky_pass(false); }

void draw_sky_by_plain_chain() { draw_sky_pass(true); }
