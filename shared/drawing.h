// The display rules every drawing part of the planetarium follows: which modes draw on two pages,
// the colour clamping of two-colour displays and the palette of the star dots.
#pragma once

// The display modes in which the program draws on two video pages: those of two pages.
bool page_flipping_rule(int driver, int mode);

// Colour clamping for two-colour displays: every colour above 1 becomes 1.
void set_draw_colour(int colour);
void put_pixel_clamped(int x, int y, int colour);
// The drawing colour back to light grey, 7 (1 on a two-colour display), the status rows' colour.
void reset_draw_colour();
void apply_palette();
