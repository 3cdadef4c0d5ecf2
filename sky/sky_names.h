// The real sky's names on its picture: the Sun, the Moon and each drawn planet named beside its
// disc in its own colour, and the compass points above the horizon.
#pragma once
#include "astro/astro.h"

// Writes the names of the last drawing's bodies (drawn_objects) and the compass letters, and
// records where each went in drawn_objects. Nothing is written outside the picture
// (frame_left < x < frame_right, frame_top < y < frame_bottom), so never over the status rows.
//   A body's name, in the 8 x 8 font: its first character's top-left pixel two pixels right of
//   the body's rightmost pixel (x + radius of a disc, x + 1 of a planet's 2 x 2 dot), rows y - 3
//   to y + 4; where its last pixel would lie right of the picture, two pixels left of the body's
//   leftmost pixel instead; where it would cover a name written before (the Sun's first, then
//   Pluto's to Venus's, the Moon's last), 9 rows lower, up to three times. The Sun in 15 with the
//   Sun's switch; the planets in their colours and the Moon in 7 with the planets' switch.
//   The compass points N, NO, O, ZO, Z, ZW, W, NW (azimuths 0, 45 .. 315): where the horizon
//   point of the azimuth projects into the picture at (x, y), its letters centred on it, their
//   bottom row at y - 2, in 3 (cyan).
// The viewport is the whole screen afterwards.
void draw_sky_names(const FrameMapping& frame);
