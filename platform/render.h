// What the user sees, as RGB pixels: shared by the window, the snapshots and the tests.
#pragma once
#include <cstdint>
#include <vector>

namespace pc {

// A palette value on the 0..63 scale as 0..255: round(255 v / 63).
std::uint8_t level_63_to_255(int v);
// The 16 text colours as RGB on the 0..63 scale.
struct RGB63;
const RGB63* text_colours();

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb; // width * height * 3
};
// The visual page through the palette, unscaled.
RgbImage render_visual_page();
// The text screen at 640 x 400 as the window draws it: the 8 x 8 font in 8 x 16 cells, each glyph
// row shown on two lines; the cursor is not drawn.
RgbImage render_text_screen();
// Whatever is on view: the visual page in graphics mode, else the text screen.
RgbImage render_screen();
// The font as a 128 x 128 sheet, glyph c at (8 (c mod 16), 8 (c div 16)), white on black.
RgbImage render_font_sheet();

} // namespace pc
