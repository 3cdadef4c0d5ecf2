// The sky drawing pass and its small primitives.
#pragma once
#include <cstdint>
#include "astro/astro.h"
#include "sky/catalogue.h"

struct ScreenStarEntry {
  double x, y;                // pixel of the star in the last drawing, 1.0E15 when off the picture
  std::uint8_t constellation; // copied from the catalogue
};
constexpr double OFF_PICTURE = 1.0E15;

// Entries 1..864 for the catalogue's records; in the real sky also 865..last_drawn_star() for the
// added stars (sky/star_field.h).
extern ScreenStarEntry ScreenStarTable[];
extern ViewFrame view_frame;                             // the frame of the last drawing

// A name written on the picture: the top-left pixel of its first character.
struct DrawnLabel {
  bool drawn;
  int x, y;
};

// One body's centre pixel as drawn; drawn is false when nothing of it was drawn.
struct DrawnObject {
  bool drawn;
  int x, y;
  int radius;          // the disc's horizontal radius, pixels (the Sun and the Moon; 0 for a dot)
  double diameter_deg; // the angular diameter the disc stands for: the real sky's true one, the
                       // default sky's 0.6 degrees (the Sun and the Moon; 0 for a dot)
  DrawnLabel label;    // its name beside it (the real sky)
};
// Where the last drawing put the Sun, the Moon and the planets.
struct DrawnObjects {
  DrawnObject sun, moon;
  DrawnObject planets[9]; // by planet table entry 1..8 (0 unused)
  DrawnLabel compass[8];  // the real sky's compass letters, by azimuth 0, 45 .. 315 degrees
};
extern DrawnObjects drawn_objects;

// No drawing yet: the screen star table, the frame and the drawn bodies zero, as at the start of
// a run.
void reset_sky_drawing();

// A star's dot by its look: codes 15, 5 and 14 a 2 x 2 block from (x, y) to (x + 1, y + 1) in
// colours 15, 5 and 14; codes 7, 4, 8, 1 and 6 the one pixel (x, y) in colours 15, 7, 4, 14 and 1;
// code 9, the real sky's stars fainter than every class, the one pixel in colour 8; any other
// code nothing. Colours as put_pixel_clamped draws them.
void draw_star_dot(int x, int y, int code);
// A planet: the 2 x 2 block from (x, y) to (x + 1, y + 1) in the colour.
void draw_planet_dot(int x, int y, int colour);
std::int16_t rad_to_whole_degrees(double angle_rad);
// The observer of the current settings.
Observer current_observer();
// The photo-frame mapping of the current display geometry.
FrameMapping frame_mapping();
// A direction projected with the last drawing's frame and the current settings (project_to_screen
// with view_frame's vectors and the lens, projection and view height of the settings).
ScreenPoint project_in_view(Vec3 direction, bool below_horizon_allowed, const FrameMapping& frame);
// Star i projected with the last drawing's frame and the current settings; not visible when the
// drawing leaves the star out (sky/star_field.h).
ScreenPoint project_star(int index);
void draw_sky();
// The same drawing by the plain chain: every star through project_to_screen and all text drawn
// cell by cell; what draw_sky's shortcuts must give to the pixel.
void draw_sky_by_plain_chain();
