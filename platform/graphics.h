// The graphics layer: an indexed framebuffer with pages, a viewport, a palette and an 8 x 8
// code page 437 font, with the operations the planetarium calls. All state is one global record
// inside graphics.cpp; backends only read it (graphics_view) to present the visual page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/display_modes.h"
#include "platform/frames.h"

namespace pc {

// graphresult codes.
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grInvalidDriver = -4;
constexpr int grInvalidMode = -10;
constexpr int grError = -11;

constexpr int COPY_PUT = 0;

// Start graphics. driver DETECT asks the backend for its best mode and writes the chosen driver
// and mode back. On failure graphresult() reports the code and the text console stays.
void initgraph(int& driver, int& mode, const char* path);
// The code of the last operation; reading it resets it to grOk.
int graphresult();
// A message text for each code.
const char* grapherrormsg(int code);
// Re-enter graphics in another mode of the current driver (default palette, cleared pages).
void setgraphmode(int mode);
// Back to the text console; the graphics pages are kept until the next mode set.
void restorecrtmode();
void closegraph();

int getmaxx();
int getmaxy();
int getmaxcolor(); // 15, or 1 on two-colour modes

// Palette entry `colour` (0..15) becomes r, g, b on the 0..63 scale. Every mode set restores the
// default palette.
void setrgbpalette(int colour, int r, int g, int b);

// Colours are taken mod 16, so no pixel can index past the palette.
void setcolor(int colour);
int getcolor();

// Pixel rule: sets (x, y), relative to the viewport, when it lies on the screen and, with
// clipping on, inside the viewport; otherwise nothing.
void putpixel(int x, int y, int colour);
// Pixel rule: both end points drawn; along the major axis every step gets one pixel whose minor
// coordinate is the exact line rounded with halves toward the end point; clipped per pixel like
// putpixel, but only the steps inside the clip range are visited.
void line(int x1, int y1, int x2, int y2);
// Only the full disc (start 0, end 360) is drawn; a negative radius draws nothing. Pixel rule: the
// ellipse with horizontal radius r and vertical radius ry = round(r * 4H / 3W) (H, W the screen
// size) covers every pixel whose centre satisfies (dx/r)^2 + (dy/ry)^2 <= 1 (ry = 0: the centre
// row with |dx| <= r; r = 0: the centre pixel); its pixels with a 4-neighbour outside are the
// outline in the current colour, the rest is filled with getmaxcolor(). Clipped before iterating.
void pieslice(int x, int y, int start_angle, int end_angle, int radius);
// The vertical radius ry of pieslice's and phase_disc's discs for a horizontal radius r >= 0 on a
// width x height screen (width > 0): round(r * 4 height / (3 width)), halves away from zero.
constexpr std::int64_t disc_vertical_radius(std::int64_t r, std::int64_t width, std::int64_t height) {
  const std::int64_t w3 = 3 * width;
  return (2 * r * 4 * height + w3) / (2 * w3);
}
// A lit sphere's disc (the Moon's phase). Pixel rule: the pixels that pieslice(x, y, 0, 360,
// radius) covers; with u = dx / (r + 0.5), v = dy / (ry + 0.5) and (a, b) = (u, v) turned so that a
// runs along (sun_dx, sun_dy) (screen pixels toward the lit side), w = sqrt(max(0, 1 - a^2 - b^2))
// and cos i = 2 lit_fraction - 1, sin i = sqrt(1 - cos^2 i): a pixel with a sin i + w cos i > 0 is
// lit_colour, any other dark_colour, or left as it is when dark_colour is negative. Colours are
// taken mod 16; clipped like pieslice. Returns the number of pixels set.
int phase_disc(int x, int y, int radius, double sun_dx, double sun_dy, double lit_fraction,
               int lit_colour, int dark_colour);

// A polygon's corner in pixels, relative to the viewport like every primitive's coordinates;
// fractions allowed.
struct FillPoint {
  double x, y;
};
// An 8 x 8 ordered pattern on the screen: pixel (sx, sy) in screen coordinates takes part when
// bit (sx mod 8) of rows[sy mod 8] is set (bit 0 the lowest), whatever the viewport.
struct FillPattern {
  std::uint8_t rows[8];
};
// Fills rings of a polygon through a pattern. ring_sizes[k] points of `points` in turn make
// ring k, closed from its last point back to its first. Pixel rule: pixel (x, y), whose centre is
// the point (x, y), is inside by the even-odd rule: on row y an edge from (x0, y0) to (x1, y1)
// counts when min(y0, y1) <= y < max(y0, y1) and crosses at x0 + (y - y0) (x1 - x0) / (y1 - y0);
// between the sorted crossings c0 <= c1, c2 <= c3, ... the pixels with ceil(c0) <= x < ceil(c1),
// ceil(c2) <= x < ceil(c3), ... are inside. An inside pixel whose screen position the pattern
// takes is set in the colour (mod 16), clipped like putpixel; the others are left as they are.
// Edges with a coordinate that is not a finite number are left out. Only the rows and columns
// inside the clip range are visited. Returns the number of pixels set.
int fill_polygon(const FillPoint* points, const int* ring_sizes, int ring_count,
                 const FillPattern& pattern, int colour);

// Viewport in screen coordinates (inclusive corners); drawing coordinates become relative to its
// top-left corner, and with clip on nothing is drawn outside it. Resets the current position.
// A rectangle that does not lie on the screen is refused (grError) and the viewport stays.
void setviewport(int left, int top, int right, int bottom, bool clip);
void clearviewport(); // the viewport to colour 0, current position to (0, 0)
void cleardevice();   // the whole active page to colour 0, current position to (0, 0)

// Pages the mode does not have are refused (grError).
void setactivepage(int page); // drawing goes here
void setvisualpage(int page); // the user sees this one

// Image buffers: a 4-byte header (width - 1, height - 1 as 16-bit little endian) and one byte per
// pixel, row by row. Coordinates are relative to the viewport; pixels off the screen read as 0.
// An empty or inverted rectangle, or one of more than 4096 pixels on a side, has size 0 and
// getimage writes nothing for it.
std::size_t imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* buffer);
// Copy mode only (other modes are ignored), from a buffer that getimage filled; clipped to the
// screen and, with clipping on, to the viewport.
void putimage(int left, int top, const void* buffer, int op);

// Only the 8 x 8 bitmap font, horizontal, size 1 exists; the call is accepted and ignored.
void settextstyle(int font, int direction, int size);
void moveto(int x, int y);
int getx();
int gety();
// Draws the code page 437 bytes at the current position, 8 pixels apart. Pixel rule: each byte's
// glyph has its top-left corner at the current position (relative to the viewport); only its set
// pixels are drawn, in the current colour, each clipped like putpixel; the position then moves 8
// pixels to the right.
void outtext(std::string_view cp437);

// The 8 x 8 font: row r of glyph c is font_rows(c)[r], bit 7 the leftmost pixel.
const std::uint8_t* font_rows(std::uint8_t c);

// What a backend needs to present the screen, and what snapshots and tests read.
struct RGB63 {
  std::uint8_t r, g, b;
};
// The 16 standard PC colours on the 0..63 scale: the palette a mode set starts with, and the
// colours of the text screen.
inline constexpr RGB63 STANDARD_COLOURS[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};
struct GraphicsView {
  bool graphics_mode;  // false: the text console is on view
  int driver, mode;
  int width, height;   // pixels
  int pages;           // 1 or 2
  int visual_page, active_page;
  int max_colour;
  const std::uint8_t* visual;  // width * height palette indices of the visual page
  const std::uint8_t* page[2]; // both pages (page[1] null on one-page modes)
  const RGB63* palette;        // 16 entries
  std::uint32_t frame_serial;  // grows whenever the visual page or palette may have changed
};
GraphicsView graphics_view();

// What is on view now, the graphics page or the text console, as a stamp for the frames.
ViewStamp view_stamp();

// Back to the state before any initgraph (for in-process runs of the programs).
void reset_graphics();

} // namespace pc
