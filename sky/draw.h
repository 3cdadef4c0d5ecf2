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

extern ScreenStarEntry ScreenStarTable[STAR_COUNT + 1]; // entries 1..864
extern ViewFrame view_frame;                             // the frame of the last drawing
// No drawing yet: the screen star table and the frame zero, as at the start of a run.
void reset_sky_drawing();

int magnitude_class(std::int16_t magnitude);
void draw_star_dot(int x, int y, int code);
void draw_planet_dot(int x, int y, int colour);
std::int16_t rad_to_whole_degrees(double angle_rad);
// The observer of the current settings.
Observer current_observer();
// The photo-frame mapping of the current display geometry.
FrameMapping frame_mapping();
// Catalogue star i projected with the last drawing's frame and the current settings.
ScreenPoint project_star(int index);
void draw_sky();
