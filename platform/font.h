// The 8 x 8 code page 437 font, generated at build time from platform/font8x8.txt.
#pragma once
#include <cstdint>

namespace pc {
// A glyph's width and height, pixels; the font advances by its width.
constexpr int FONT_PIXELS = 8;
// Row r of glyph c is font_8x8[c][r]; bit 7 is the leftmost pixel.
extern const std::uint8_t font_8x8[256][FONT_PIXELS];
} // namespace pc
