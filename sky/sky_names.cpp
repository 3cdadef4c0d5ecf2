// The real sky's names on its picture.
#include "sky/sky_names.h"

#include <string_view>

#include "platform/font.h"
#include "platform/graphics.h"
#include "shared/drawing.h"
#include "shared/records.h"
#include "sky/draw.h"
#include "texts/sky_names.h"

namespace {

constexpr int GLYPH_PIXELS = pc::FONT_PIXELS;
constexpr int NAME_GAP = 2;       // free pixels between a body and its name
constexpr int NAME_ABOVE_CENTRE = 3; // the name's top row above the body's centre row
constexpr int COMPASS_GAP = 1;    // free rows between the letters and the horizon point
constexpr int SUN_NAME_COLOUR = 15, MOON_NAME_COLOUR = 7;
// Cyan: no planet's colour, and apart from the faint stars' dark grey and the horizon line.
constexpr int COMPASS_COLOUR = 3;
constexpr int COMPASS_POINTS = 8;
constexpr double COMPASS_STEP_DEG = 45.0;
constexpr int LINE_PIXELS = GLYPH_PIXELS + 1; // a name moved down from another: one free row
constexpr int MOST_LINES_DOWN = 3;

// The names written so far in this drawing, as rectangles (inclusive), each with its length.
struct Placed {
  int count = 0;
  DrawnLabel label[10];
  int width[10];
};

int text_width(std::string_view text) { return GLYPH_PIXELS * static_cast<int>(text.size()); }

// The text with its first character's top-left pixel at (x, y) of the screen, clipped to the
// picture.
void write_on_picture(std::string_view text, int x, int y, int colour) {
  const int left = geometry.frame_left + 1, top = geometry.frame_top + 1;
  pc::setviewport(left, top, geometry.frame_right - 1, geometry.frame_bottom - 1, true);
  set_draw_colour(colour);
  pc::moveto(x - left, y - top);
  pc::outtext(text);
}

bool overlaps_placed(const Placed& placed, int x, int y, int width) {
  for (int k = 0; k < placed.count; ++k) {
    const DrawnLabel& o = placed.label[k];
    if (x <= o.x + placed.width[k] - 1 && o.x <= x + width - 1 && y <= o.y + GLYPH_PIXELS - 1 &&
        o.y <= y + GLYPH_PIXELS - 1)
      return true;
  }
  return false;
}

// A body's name beside the body drawn from column left to column right around row y; where it
// would cover a name written before (two bodies close together, as at an eclipse) it moves down
// a line at a time, at most three.
DrawnLabel name_beside(Placed& placed, std::string_view name, int left, int right, int y,
                       int colour) {
  const int width = text_width(name);
  int x = right + 1 + NAME_GAP;
  if (x + width - 1 > geometry.frame_right - 1) x = left - NAME_GAP - width;
  DrawnLabel label{true, x, y - NAME_ABOVE_CENTRE};
  for (int down = 0; down < MOST_LINES_DOWN && overlaps_placed(placed, label.x, label.y, width); ++down)
    label.y += LINE_PIXELS;
  write_on_picture(name, label.x, label.y, colour);
  if (placed.count < 10) {
    placed.label[placed.count] = label;
    placed.width[placed.count++] = width;
  }
  return label;
}

void name_disc(Placed& placed, DrawnObject& body, int name, int colour) {
  if (!body.drawn) return;
  body.label = name_beside(placed, sky_body_name(name), body.x - body.radius, body.x + body.radius,
                           body.y, colour);
}

} // namespace

void draw_sky_names(const FrameMapping& frame) {
  Placed placed;
  if (settings.show_sun) name_disc(placed, drawn_objects.sun, 0, SUN_NAME_COLOUR);
  if (settings.show_planets) {
    for (int k = 8; k >= 1; --k) {
      DrawnObject& planet = drawn_objects.planets[k];
      if (planet.drawn)
        planet.label = name_beside(placed, sky_body_name(k), planet.x, planet.x + 1, planet.y,
                                   planet_table[k].colour);
    }
    name_disc(placed, drawn_objects.moon, 9, MOON_NAME_COLOUR);
  }
  for (int point = 0; point < COMPASS_POINTS; ++point) {
    const Vec3 horizon_point =
        turn_toward_deg(view_frame.north, view_frame.east, point * COMPASS_STEP_DEG);
    const ScreenPoint p = project_in_view(horizon_point, true, frame);
    if (!p.visible) continue;
    const std::string_view letters = compass_point_name(point);
    const DrawnLabel label{true, p.x - text_width(letters) / 2,
                           p.y - COMPASS_GAP - GLYPH_PIXELS};
    write_on_picture(letters, label.x, label.y, COMPASS_COLOUR);
    drawn_objects.compass[point] = label;
  }
  pc::setviewport(0, 0, geometry.screen_width - 1, geometry.screen_height - 1, true);
}
