// The graphics layer: the modes of the display-mode table, two pages of one byte per pixel, the viewport with its clip
// rectangle, the palette, the drawing primitives and the 8 x 8 text. Everything lives in one
// global record; every primitive clips before it iterates and computes in 64 bits (128 where two
// coordinates are multiplied), so no coordinate or radius can overflow or cost more than filling
// the picture.
#include "platform/graphics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/font.h"
#include "platform/platform_texts.h"

namespace pc {

namespace {

__extension__ typedef __int128 Int128;

constexpr std::size_t largest_page() {
  std::size_t n = 0;
  for (const DisplayMode& m : DISPLAY_MODES) n = std::max(n, static_cast<std::size_t>(m.width) * m.height);
  return n;
}
constexpr std::size_t PAGE_BYTES = largest_page();

// An image holds at most this many pixels per side: far more than any screen, small enough that
// a buffer for any rectangle the header can describe is a modest allocation.
constexpr int MAX_IMAGE_SIDE = 4096;
constexpr std::size_t IMAGE_HEADER = 4;

// Inclusive rectangle in screen coordinates; empty when right < left or bottom < top.
struct Rect {
  std::int64_t left, top, right, bottom;
};

struct GraphicsState {
  bool started = false;   // a mode has been set since the start or closegraph
  bool on_view = false;   // false: the text console is on view
  int driver = 0, mode = 0;
  int width = 0, height = 0;
  int pages = 0;
  int max_colour = 0;
  int active_page = 0, visual_page = 0;
  std::uint8_t* active = nullptr;        // pixels of the active page, width per row
  Rect viewport{0, 0, -1, -1};
  bool clip = true;
  Rect clip_rect{0, 0, -1, -1};          // where drawing may land: the viewport, or the screen
  std::uint8_t colour = 0;
  std::int64_t cp_x = 0, cp_y = 0;       // current position, relative to the viewport
  RGB63 palette[16] = {};
  int result = grOk;
  std::uint32_t frame_serial = 0;
  std::uint32_t drawing_on_view = 0;     // 1 when the active page is the visual page
  std::uint8_t page_memory[2][PAGE_BYTES] = {};
};

GraphicsState graphics;

bool driver_known(int driver) {
  for (const DisplayMode& m : DISPLAY_MODES)
    if (m.driver == driver) return true;
  return false;
}

void default_palette() {
  std::memcpy(graphics.palette, STANDARD_COLOURS, sizeof graphics.palette);
  if (graphics.max_colour == 1) graphics.palette[1] = {63, 63, 63};
}

void update_clip_rect() {
  if (graphics.clip)
    graphics.clip_rect = graphics.viewport;
  else
    graphics.clip_rect = {0, 0, graphics.width - 1, graphics.height - 1};
}

void update_pages() {
  graphics.active = graphics.page_memory[graphics.active_page];
  graphics.drawing_on_view = graphics.active_page == graphics.visual_page ? 1u : 0u;
}

// A mode set: default palette, both pages cleared, page 0 active and on view, the viewport the
// full screen with clipping, position (0, 0), colour the highest of the mode.
void set_mode(const DisplayMode& m) {
  graphics.started = true;
  graphics.on_view = true;
  graphics.driver = m.driver;
  graphics.mode = m.mode;
  graphics.width = m.width;
  graphics.height = m.height;
  graphics.pages = m.pages;
  graphics.max_colour = m.max_colour;
  graphics.active_page = 0;
  graphics.visual_page = 0;
  update_pages();
  std::memset(graphics.page_memory, 0, sizeof graphics.page_memory);
  graphics.viewport = {0, 0, m.width - 1, m.height - 1};
  graphics.clip = true;
  update_clip_rect();
  graphics.colour = static_cast<std::uint8_t>(m.max_colour);
  graphics.cp_x = 0;
  graphics.cp_y = 0;
  default_palette();
  graphics.result = grOk;
  ++graphics.frame_serial;
}

bool inside(const Rect& r, std::int64_t x, std::int64_t y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

void plot(std::int64_t sx, std::int64_t sy, std::uint8_t colour) {
  if (inside(graphics.clip_rect, sx, sy)) graphics.active[sy * graphics.width + sx] = colour;
}

// Row y of the active page from x0 to x1 (screen coordinates, already clipped) in one colour.
void fill_span(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint8_t colour) {
  if (x1 < x0) return;
  std::memset(graphics.active + y * graphics.width + x0, colour, static_cast<std::size_t>(x1 - x0 + 1));
}

void fill_rect(const Rect& r, std::uint8_t colour) {
  for (std::int64_t y = r.top; y <= r.bottom; ++y) fill_span(y, r.left, r.right, colour);
}

// The steps 0..n of a line along its major axis whose major coordinate start + dir * i lies in
// [low, high]; false when none does.
bool visible_steps(std::int64_t start, std::int64_t dir, std::int64_t n, std::int64_t low,
                   std::int64_t high, std::int64_t& first, std::int64_t& last) {
  if (dir > 0) {
    first = std::max<std::int64_t>(0, low - start);
    last = std::min<std::int64_t>(n, high - start);
  } else {
    first = std::max<std::int64_t>(0, start - high);
    last = std::min<std::int64_t>(n, start - low);
  }
  return first <= last;
}

// A line in screen coordinates. Along the major axis (x when |dx| >= |dy|) step i of n gets the
// minor offset i * |d_minor| / n rounded with halves away from the start, that is toward the end
// point; only the steps whose major coordinate lies in the clip range are visited, and each pixel
// is clipped in its minor coordinate.
void line_screen(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  const std::uint8_t colour = graphics.colour;
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool x_major = adx >= ady;
  const std::int64_t n = x_major ? adx : ady;
  if (n == 0) {
    plot(x1, y1, colour);
    return;
  }
  const std::int64_t minor_delta = x_major ? ady : adx;
  const std::int64_t major_start = x_major ? x1 : y1, minor_start = x_major ? y1 : x1;
  const std::int64_t major_dir = (x_major ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t minor_dir = (x_major ? dy : dx) >= 0 ? 1 : -1;
  const Rect& c = graphics.clip_rect;
  std::int64_t first, last;
  if (!visible_steps(major_start, major_dir, n, x_major ? c.left : c.top,
                     x_major ? c.right : c.bottom, first, last))
    return;
  // offset(i) = floor((2 i m + n) / 2n); the remainder then advances by 2m per step.
  const std::int64_t two_n = 2 * n;
  const Int128 numerator = Int128(2) * first * minor_delta + n;
  std::int64_t offset = static_cast<std::int64_t>(numerator / two_n);
  std::int64_t remainder = static_cast<std::int64_t>(numerator % two_n);
  const std::int64_t minor_low = x_major ? c.top : c.left, minor_high = x_major ? c.bottom : c.right;
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t major = major_start + major_dir * i;
    const std::int64_t minor = minor_start + minor_dir * offset;
    if (minor >= minor_low && minor <= minor_high) {
      if (x_major)
        graphics.active[minor * graphics.width + major] = colour;
      else
        graphics.active[major * graphics.width + minor] = colour;
    }
    remainder += 2 * minor_delta;
    if (remainder >= two_n) {
      remainder -= two_n;
      ++offset;
    }
  }
}

// The largest dx >= 0 with (dx / r)^2 + (dy / ry)^2 <= 1, for 0 <= dy <= ry, r > 0, ry > 0;
// exact in integers: dx^2 ry^2 <= r^2 (ry^2 - dy^2).
std::int64_t disc_half_width(std::int64_t r, std::int64_t ry, std::int64_t dy) {
  const Int128 limit = Int128(r) * r * (Int128(ry) * ry - Int128(dy) * dy);
  const Int128 ry2 = Int128(ry) * ry;
  const long double fraction = static_cast<long double>(dy) / static_cast<long double>(ry);
  std::int64_t dx = static_cast<std::int64_t>(
      static_cast<long double>(r) * std::sqrt(std::max<long double>(0.0L, 1.0L - fraction * fraction)));
  dx = std::clamp<std::int64_t>(dx, 0, r);
  while (dx < r && Int128(dx + 1) * (dx + 1) * ry2 <= limit) ++dx;
  while (dx > 0 && Int128(dx) * dx * ry2 > limit) --dx;
  return dx;
}

// Half width of row |dy| of the disc; -1 outside it. ry == 0 leaves the centre row alone.
std::int64_t disc_row(std::int64_t r, std::int64_t ry, std::int64_t dy) {
  if (dy > ry) return -1;
  if (ry == 0) return r;
  return disc_half_width(r, ry, dy);
}

// For each glyph row byte, the 8 pixels it sets as byte masks in memory order (bit 7, the
// leftmost pixel, is the first byte).
struct GlyphRowMasks {
  std::uint64_t bytes[256];
};

constexpr GlyphRowMasks make_glyph_row_masks() {
  GlyphRowMasks m{};
  for (int v = 0; v < 256; ++v) {
    std::uint8_t row[8] = {};
    for (int b = 0; b < 8; ++b) row[b] = (v & (0x80 >> b)) ? 0xFF : 0x00;
    m.bytes[v] = std::bit_cast<std::uint64_t>(row);
  }
  return m;
}
constexpr GlyphRowMasks GLYPH_ROW_MASKS = make_glyph_row_masks();

bool rect_valid(int left, int top, int right, int bottom) {
  if (right < left || bottom < top) return false;
  const std::int64_t w = std::int64_t(right) - left + 1, h = std::int64_t(bottom) - top + 1;
  return w <= MAX_IMAGE_SIDE && h <= MAX_IMAGE_SIDE;
}

Rect intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

} // namespace

void initgraph(int& driver, int& mode, const char*) {
  int d = driver, m = mode;
  if (d == DETECT) {
    if (!backend().detect(d, m)) {
      graphics.result = grNotDetected;
      return;
    }
  } else if (!driver_known(d)) {
    graphics.result = grInvalidDriver;
    return;
  }
  const DisplayMode* info = find_display_mode(d, m);
  if (!info) {
    graphics.result = grInvalidMode;
    return;
  }
  if (!backend().can_show(d, m)) {
    graphics.result = grNotDetected;
    return;
  }
  set_mode(*info);
  driver = d;
  mode = m;
}

int graphresult() {
  const int code = graphics.result;
  graphics.result = grOk;
  return code;
}

const char* grapherrormsg(int code) {
  const PlatformTexts& says = platform_texts;
  switch (code) {
  case grOk: return says.graphics_no_error.c_str();
  case grNoInitGraph: return says.graphics_not_started.c_str();
  case grNotDetected: return says.graphics_not_detected.c_str();
  case grInvalidDriver: return says.graphics_invalid_driver.c_str();
  case grInvalidMode: return says.graphics_invalid_mode.c_str();
  case grError: return says.graphics_refused.c_str();
  default: return says.graphics_unknown_error.c_str();
  }
}

void setgraphmode(int mode) {
  if (!graphics.started) {
    graphics.result = grNoInitGraph;
    return;
  }
  const DisplayMode* info = find_display_mode(graphics.driver, mode);
  if (!info || !backend().can_show(graphics.driver, mode)) {
    graphics.result = grInvalidMode;
    return;
  }
  set_mode(*info);
}

// Text mode is a mode set of its own: the console comes on view blank; the pages stay as they
// were until the next graphics mode set.
void restorecrtmode() {
  if (!graphics.started) return;
  graphics.on_view = false;
  ++graphics.frame_serial;
  console_mode_set();
}

void closegraph() {
  if (!graphics.started) return;
  restorecrtmode();
  graphics.started = false;
  graphics.width = 0;
  graphics.height = 0;
  graphics.pages = 0;
  graphics.viewport = {0, 0, -1, -1};
  update_clip_rect();
}

int getmaxx() { return graphics.width - 1; }
int getmaxy() { return graphics.height - 1; }
int getmaxcolor() { return graphics.max_colour; }

// Colours outside 0..15 are refused; components keep their low six bits, as the DAC does.
void setrgbpalette(int colour, int red, int green, int blue) {
  if (colour < 0 || colour > 15) {
    graphics.result = grError;
    return;
  }
  graphics.palette[colour] = {static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
                       static_cast<std::uint8_t>(blue & 63)};
  ++graphics.frame_serial;
}

// Colours are taken mod 16, so no pixel can index past the palette; a colour above the mode's
// highest is stored as it is (the program clamps its own colours).
void setcolor(int colour) { graphics.colour = static_cast<std::uint8_t>(colour & 15); }
int getcolor() { return graphics.colour; }

void putpixel(int x, int y, int colour) {
  const std::int64_t sx = graphics.viewport.left + x, sy = graphics.viewport.top + y;
  const Rect& c = graphics.clip_rect;
  if (sx < c.left || sx > c.right || sy < c.top || sy > c.bottom) return;
  graphics.active[sy * graphics.width + sx] = static_cast<std::uint8_t>(colour & 15);
  graphics.frame_serial += graphics.drawing_on_view;
}

void line(int x1, int y1, int x2, int y2) {
  const std::int64_t ox = graphics.viewport.left, oy = graphics.viewport.top;
  line_screen(ox + x1, oy + y1, ox + x2, oy + y2);
  graphics.frame_serial += graphics.drawing_on_view;
}

// Only the rows and columns inside the clip range are visited.
void pieslice(int x, int y, int start_angle, int end_angle, int radius) {
  if (start_angle != 0 || end_angle != 360 || radius < 0 || !graphics.started) return;
  const std::int64_t r = radius;
  const std::int64_t ry = disc_vertical_radius(r, graphics.width, graphics.height);
  const std::int64_t cx = graphics.viewport.left + x, cy = graphics.viewport.top + y;
  const Rect& c = graphics.clip_rect;
  const std::int64_t top = std::max(cy - ry, c.top), bottom = std::min(cy + ry, c.bottom);
  const std::uint8_t outline = graphics.colour, fill = static_cast<std::uint8_t>(graphics.max_colour);
  for (std::int64_t sy = top; sy <= bottom; ++sy) {
    const std::int64_t dy = sy < cy ? cy - sy : sy - cy;
    const std::int64_t w = disc_row(r, ry, dy);
    const std::int64_t inner = std::min(w - 1, disc_row(r, ry, dy + 1));
    fill_span(sy, std::max(cx - w, c.left), std::min(cx + w, c.right), outline);
    if (inner >= 0) fill_span(sy, std::max(cx - inner, c.left), std::min(cx + inner, c.right), fill);
  }
  graphics.frame_serial += graphics.drawing_on_view;
}

namespace {

// One edge of a polygon in screen coordinates, upper end first: it counts on the rows
// first_row .. last_row, crossing at x0 + (row - y0) * slope.
struct FillEdge {
  std::int64_t first_row, last_row;
  double x0, y0, slope;
};

} // namespace

int fill_polygon(const FillPoint* points, const int* ring_sizes, int ring_count,
                 const FillPattern& pattern, int colour) {
  if (!graphics.started || points == nullptr || ring_sizes == nullptr || ring_count <= 0) return 0;
  const Rect& c = graphics.clip_rect;
  if (c.right < c.left || c.bottom < c.top) return 0;
  const double ox = double(graphics.viewport.left), oy = double(graphics.viewport.top);
  // Rows and crossings far outside the clip range are held just outside it, so that no
  // conversion can overflow.
  const double low_row = double(c.top) - 1, high_row = double(c.bottom) + 1;
  std::vector<FillEdge> edges;
  int offset = 0;
  for (int k = 0; k < ring_count; ++k) {
    const int n = ring_sizes[k];
    for (int i = 0; i < n; ++i) {
      FillPoint a = points[offset + i], b = points[offset + (i + 1) % n];
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
      if (a.y == b.y) continue;
      if (b.y < a.y) std::swap(a, b);
      const double top = std::ceil(std::clamp(a.y + oy, low_row, high_row));
      const double bottom = std::ceil(std::clamp(b.y + oy, low_row, high_row)) - 1; // y < b.y
      const std::int64_t first = std::max<std::int64_t>(std::int64_t(top), c.top);
      const std::int64_t last = std::min<std::int64_t>(std::int64_t(bottom), c.bottom);
      if (last < first) continue;
      edges.push_back({first, last, a.x + ox, a.y + oy, (b.x - a.x) / (b.y - a.y)});
    }
    offset += std::max(n, 0);
  }
  if (edges.empty()) return 0;
  std::sort(edges.begin(), edges.end(),
            [](const FillEdge& p, const FillEdge& q) { return p.first_row < q.first_row; });
  const std::uint8_t ink = static_cast<std::uint8_t>(colour & 15);
  std::vector<std::size_t> active;
  std::vector<double> crossings;
  std::size_t next = 0;
  int set = 0;
  const double left_limit = double(c.left) - 1, right_limit = double(c.right) + 1;
  for (std::int64_t y = edges.front().first_row; y <= c.bottom; ++y) {
    while (next < edges.size() && edges[next].first_row == y) active.push_back(next++);
    active.erase(std::remove_if(active.begin(), active.end(),
                                [&](std::size_t e) { return edges[e].last_row < y; }),
                 active.end());
    if (active.empty()) {
      if (next == edges.size()) break;
      y = edges[next].first_row - 1;
      continue;
    }
    const std::uint8_t bits = pattern.rows[y & 7];
    if (bits == 0) continue; // nothing of this row takes part
    crossings.clear();
    for (const std::size_t e : active) {
      const FillEdge& f = edges[e];
      const double x = f.x0 + (double(y) - f.y0) * f.slope;
      crossings.push_back(std::isnan(x) ? left_limit : std::clamp(x, left_limit, right_limit));
    }
    // Few crossings a row: sorted by insertion.
    for (std::size_t k = 1; k < crossings.size(); ++k) {
      const double value = crossings[k];
      std::size_t j = k;
      for (; j > 0 && crossings[j - 1] > value; --j) crossings[j] = crossings[j - 1];
      crossings[j] = value;
    }
    std::uint8_t* row = graphics.active + y * graphics.width;
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const std::int64_t from = std::max<std::int64_t>(std::int64_t(std::ceil(crossings[k])), c.left);
      const std::int64_t to = std::min<std::int64_t>(std::int64_t(std::ceil(crossings[k + 1])) - 1, c.right);
      for (int b = 0; b < 8; ++b) {
        if (!(bits & (1u << b))) continue;
        for (std::int64_t x = from + ((b - from) & 7); x <= to; x += 8) {
          row[x] = ink;
          ++set;
        }
      }
    }
  }
  graphics.frame_serial += graphics.drawing_on_view;
  return set;
}

int phase_disc(int x, int y, int radius, double sun_dx, double sun_dy, double lit_fraction,
               int lit_colour, int dark_colour) {
  if (radius < 0 || !graphics.started) return 0;
  int set = 0;
  const std::int64_t r = radius;
  const std::int64_t ry = disc_vertical_radius(r, graphics.width, graphics.height);
  const std::int64_t cx = graphics.viewport.left + x, cy = graphics.viewport.top + y;
  const Rect& c = graphics.clip_rect;
  const double length = std::hypot(sun_dx, sun_dy);
  const double sx = length > 0 ? sun_dx / length : 1.0, sy = length > 0 ? sun_dy / length : 0.0;
  const double k = std::clamp(std::isnan(lit_fraction) ? 1.0 : lit_fraction, 0.0, 1.0);
  const double cos_i = 2 * k - 1, sin_i = std::sqrt(std::max(0.0, 1 - cos_i * cos_i));
  const std::uint8_t lit = static_cast<std::uint8_t>(lit_colour & 15);
  const std::int64_t top = std::max(cy - ry, c.top), bottom = std::min(cy + ry, c.bottom);
  for (std::int64_t py = top; py <= bottom; ++py) {
    const std::int64_t dy = py - cy;
    const std::int64_t half = disc_row(r, ry, dy < 0 ? -dy : dy);
    const double v = double(dy) / (double(ry) + 0.5);
    for (std::int64_t px = std::max(cx - half, c.left); px <= std::min(cx + half, c.right); ++px) {
      const double u = double(px - cx) / (double(r) + 0.5);
      const double a = u * sx + v * sy, b = -u * sy + v * sx;
      const double w = std::sqrt(std::max(0.0, 1 - a * a - b * b));
      if (a * sin_i + w * cos_i > 0) {
        graphics.active[py * graphics.width + px] = lit;
        ++set;
      } else if (dark_colour >= 0) {
        graphics.active[py * graphics.width + px] = static_cast<std::uint8_t>(dark_colour & 15);
        ++set;
      }
    }
  }
  graphics.frame_serial += graphics.drawing_on_view;
  return set;
}

// A viewport that does not lie on the screen is refused (grError) and nothing changes.
void setviewport(int left, int top, int right, int bottom, bool clip) {
  if (!graphics.started || left < 0 || top < 0 || right >= graphics.width || bottom >= graphics.height || right < left ||
      bottom < top) {
    graphics.result = grError;
    return;
  }
  graphics.viewport = {left, top, right, bottom};
  graphics.clip = clip;
  update_clip_rect();
  graphics.cp_x = 0;
  graphics.cp_y = 0;
}

void clearviewport() {
  if (graphics.started) fill_rect(graphics.viewport, 0);
  graphics.cp_x = 0;
  graphics.cp_y = 0;
  graphics.frame_serial += graphics.drawing_on_view;
}

void cleardevice() {
  if (graphics.started) std::memset(graphics.active, 0, static_cast<std::size_t>(graphics.width) * graphics.height);
  graphics.cp_x = 0;
  graphics.cp_y = 0;
  graphics.frame_serial += graphics.drawing_on_view;
}

// Pages the mode does not have are refused (grError).
void setactivepage(int page) {
  if (page < 0 || page >= graphics.pages) {
    graphics.result = grError;
    return;
  }
  const bool was_drawing_on_view = graphics.drawing_on_view != 0;
  graphics.active_page = page;
  update_pages();
  // Drawing moves off the page on view: that page is finished, the moment to show it.
  if (graphics.on_view && was_drawing_on_view && graphics.drawing_on_view == 0) frame_page_complete(view_stamp());
}

void setvisualpage(int page) {
  if (page < 0 || page >= graphics.pages) {
    graphics.result = grError;
    return;
  }
  const bool was_drawing_on_view = graphics.drawing_on_view != 0;
  const int was_visual = graphics.visual_page;
  graphics.visual_page = page;
  update_pages();
  ++graphics.frame_serial;
  // The page now on view is one the program no longer draws on: it is finished.
  if (graphics.on_view && graphics.drawing_on_view == 0 && (was_drawing_on_view || page != was_visual))
    frame_page_complete(view_stamp());
}

// Images: a rectangle with right < left or bottom < top, or more than MAX_IMAGE_SIDE pixels on a
// side, has size 0 and getimage writes nothing for it.
std::size_t imagesize(int left, int top, int right, int bottom) {
  if (!rect_valid(left, top, right, bottom)) return 0;
  const std::size_t w = static_cast<std::size_t>(std::int64_t(right) - left + 1);
  const std::size_t h = static_cast<std::size_t>(std::int64_t(bottom) - top + 1);
  return IMAGE_HEADER + w * h;
}

void getimage(int left, int top, int right, int bottom, void* buffer) {
  if (!buffer || !rect_valid(left, top, right, bottom)) return;
  const std::int64_t w = std::int64_t(right) - left + 1, h = std::int64_t(bottom) - top + 1;
  auto* out = static_cast<std::uint8_t*>(buffer);
  out[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
  out[1] = static_cast<std::uint8_t>((w - 1) >> 8);
  out[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
  out[3] = static_cast<std::uint8_t>((h - 1) >> 8);
  std::uint8_t* pixels = out + IMAGE_HEADER;
  std::memset(pixels, 0, static_cast<std::size_t>(w * h));
  const std::int64_t sx0 = graphics.viewport.left + left, sy0 = graphics.viewport.top + top;
  const Rect on_screen = intersect({sx0, sy0, sx0 + w - 1, sy0 + h - 1}, {0, 0, graphics.width - 1, graphics.height - 1});
  if (!graphics.started || on_screen.right < on_screen.left) return;
  for (std::int64_t sy = on_screen.top; sy <= on_screen.bottom; ++sy)
    std::memcpy(pixels + (sy - sy0) * w + (on_screen.left - sx0), graphics.active + sy * graphics.width + on_screen.left,
                static_cast<std::size_t>(on_screen.right - on_screen.left + 1));
}

// Copy mode only (other modes are ignored), from a buffer that getimage filled; clipped to the
// screen and, with clipping on, to the viewport.
void putimage(int left, int top, const void* buffer, int op) {
  if (!buffer || op != COPY_PUT || !graphics.started) return;
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  const std::int64_t w = (in[0] | (in[1] << 8)) + 1, h = (in[2] | (in[3] << 8)) + 1;
  if (w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE) return;
  const std::uint8_t* pixels = in + IMAGE_HEADER;
  const std::int64_t sx0 = graphics.viewport.left + left, sy0 = graphics.viewport.top + top;
  const Rect target = intersect({sx0, sy0, sx0 + w - 1, sy0 + h - 1}, graphics.clip_rect);
  if (target.right < target.left || target.bottom < target.top) return;
  for (std::int64_t sy = target.top; sy <= target.bottom; ++sy)
    std::memcpy(graphics.active + sy * graphics.width + target.left, pixels + (sy - sy0) * w + (target.left - sx0),
                static_cast<std::size_t>(target.right - target.left + 1));
  graphics.frame_serial += graphics.drawing_on_view;
}

void settextstyle(int, int, int) {}

void moveto(int x, int y) {
  graphics.cp_x = x;
  graphics.cp_y = y;
}

// The position is kept in 64 bits; it is reported clamped to the int range.
int getx() {
  return static_cast<int>(std::clamp<std::int64_t>(graphics.cp_x, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}
int gety() {
  return static_cast<int>(std::clamp<std::int64_t>(graphics.cp_y, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void outtext(std::string_view cp437) {
  const std::uint8_t colour = graphics.colour;
  const std::uint64_t colour_bytes = 0x0101010101010101ull * colour;
  const Rect& c = graphics.clip_rect;
  for (const char ch : cp437) {
    const std::int64_t sx = graphics.viewport.left + graphics.cp_x, sy = graphics.viewport.top + graphics.cp_y;
    const std::uint8_t* rows = font_8x8[static_cast<std::uint8_t>(ch)];
    const bool whole = sx >= c.left && sx + 7 <= c.right && sy >= c.top && sy + 7 <= c.bottom;
    if (whole) {
      // Eight pixels of a glyph row at once: the row's bits widened to byte masks.
      std::uint8_t* p = graphics.active + sy * graphics.width + sx;
      for (int r = 0; r < 8; ++r, p += graphics.width) {
        const std::uint64_t mask = GLYPH_ROW_MASKS.bytes[rows[r]];
        std::uint64_t pixels;
        std::memcpy(&pixels, p, 8);
        pixels = (pixels & ~mask) | (colour_bytes & mask);
        std::memcpy(p, &pixels, 8);
      }
    } else if (sx + 7 >= c.left && sx <= c.right && sy + 7 >= c.top && sy <= c.bottom) {
      for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b)
          if (rows[r] & (0x80 >> b)) plot(sx + b, sy + r, colour);
    }
    graphics.cp_x += 8;
  }
  graphics.frame_serial += graphics.drawing_on_view;
}

const std::uint8_t* font_rows(std::uint8_t c) { return font_8x8[c]; }

GraphicsView graphics_view() {
  GraphicsView v{};
  v.graphics_mode = graphics.on_view;
  v.driver = graphics.driver;
  v.mode = graphics.mode;
  v.width = graphics.width;
  v.height = graphics.height;
  v.pages = graphics.pages;
  v.visual_page = graphics.visual_page;
  v.active_page = graphics.active_page;
  v.max_colour = graphics.max_colour;
  v.visual = graphics.started ? graphics.page_memory[graphics.visual_page] : nullptr;
  v.page[0] = graphics.started ? graphics.page_memory[0] : nullptr;
  v.page[1] = graphics.started && graphics.pages > 1 ? graphics.page_memory[1] : nullptr;
  v.palette = graphics.palette;
  v.frame_serial = graphics.frame_serial;
  return v;
}

ViewStamp view_stamp() {
  return {graphics.on_view, graphics.on_view ? graphics.frame_serial : 0u, console_view().serial};
}

void reset_graphics() {
  const std::uint32_t serial = graphics.frame_serial;
  graphics.started = false;
  graphics.on_view = false;
  graphics.driver = 0;
  graphics.mode = 0;
  graphics.width = 0;
  graphics.height = 0;
  graphics.pages = 0;
  graphics.max_colour = 0;
  graphics.active_page = 0;
  graphics.visual_page = 0;
  update_pages();
  graphics.viewport = {0, 0, -1, -1};
  graphics.clip = true;
  update_clip_rect();
  graphics.colour = 0;
  graphics.cp_x = 0;
  graphics.cp_y = 0;
  std::memcpy(graphics.palette, STANDARD_COLOURS, sizeof graphics.palette);
  graphics.result = grOk;
  graphics.frame_serial = serial + 1;
}

} // namespace pc
