// The page rule, the colour clamping and the palette of the planetarium's drawings.
#include "shared/drawing.h"

#include "platform/graphics.h"
#include "shared/records.h"

bool page_flipping_rule(int driver, int mode) {
  const pc::DisplayMode* m = pc::find_display_mode(driver, mode);
  return m && m->pages == 2;
}

// On a display with fewer than 16 colours every colour above 1 is drawn as 1.
static int clamped_colour(int colour) {
  if (!geometry.colour_display && colour > 1) return 1;
  return colour;
}

void set_draw_colour(int colour) { pc::setcolor(clamped_colour(colour)); }

void put_pixel_clamped(int x, int y, int colour) { pc::putpixel(x, y, clamped_colour(colour)); }

void reset_draw_colour() { set_draw_colour(7); }

// Colours 15, 5, 7 and 4 become a falling grey scale for the star dots, and colour 1 the dim
// olive of the lit-up constellation. Every mode set restores the default palette, so this follows
// every entry into graphics mode.
void apply_palette() {
  if (!geometry.colour_display) return;
  pc::setrgbpalette(4, 31, 31, 31);
  pc::setrgbpalette(5, 54, 54, 54);
  pc::setrgbpalette(1, 40, 40, 0);
}
