// Draws the program's icon: stars of a lit constellation and a "+" cursor on a dark blue disc,
// designed on 48 x 48 pixels and drawn at any size from 16 to 1024 pixels (the design scaled).
// Usage: hk-make-icon OUT.png [SIZE] (48 without a size: the committed install/hemelkam.png; the
// browser build draws its web app's icons of 192 and 512 pixels with it).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/png_io.h"

namespace {

constexpr int SIZE = 48; // the design's pixels
constexpr int SUB = 4;   // samples per pixel along each axis
constexpr int SMALLEST = 16, LARGEST = 1024;

struct Colour {
  double r, g, b;
};

struct Star {
  double x, y, radius; // pixels
  Colour colour;
};

const Colour CORNER = {4, 6, 20};
const Colour SKY_CENTRE = {24, 40, 112};
const Colour SKY_EDGE = {10, 18, 64};
const Colour RIM = {84, 108, 180};
const Colour WHITE = {255, 255, 255};
const Colour GREY = {168, 168, 176};
const Colour YELLOW = {255, 255, 84};   // the lit constellation
const Colour CYAN = {0, 170, 170};      // the cursor cross

// A lit constellation (a bent line of five) and a few dimmer stars around it.
const Star STARS[] = {
    {13.0, 17.0, 2.0, YELLOW}, {19.5, 13.0, 1.6, YELLOW}, {26.5, 15.5, 2.2, YELLOW},
    {31.0, 22.0, 1.5, YELLOW}, {37.0, 19.0, 1.8, YELLOW}, {12.0, 31.0, 1.2, WHITE},
    {22.0, 36.0, 1.5, WHITE},  {36.0, 33.0, 1.1, GREY},   {28.0, 7.5, 1.0, GREY},
    {8.0, 23.0, 0.9, GREY},    {40.0, 27.0, 0.9, WHITE},  {17.0, 25.0, 0.8, GREY},
};

Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The colour at a point of the icon (x, y in pixels from the top-left corner).
Colour sample(double x, double y) {
  const double c = SIZE / 2.0;
  const double r = std::hypot(x - c, y - c);
  const double disc = SIZE / 2.0 - 1.0;
  if (r > disc) return CORNER;
  if (r > disc - 1.5) return RIM;
  Colour sky = mix(SKY_CENTRE, SKY_EDGE, r / disc);
  for (const Star& s : STARS)
    if (std::hypot(x - s.x, y - s.y) <= s.radius) sky = s.colour;
  // The cursor: a cross of 7 x 7 pixels, one pixel wide, centred at (30.5, 30.5).
  const double cx = 30.5, cy = 30.5;
  const bool bar_v = std::fabs(x - cx) < 0.5 && std::fabs(y - cy) < 3.5;
  const bool bar_h = std::fabs(y - cy) < 0.5 && std::fabs(x - cx) < 3.5;
  if (bar_v || bar_h) sky = CYAN;
  return sky;
}

std::uint8_t channel(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

int main(int argc, char** argv) {
  int size = SIZE;
  if (argc == 3) {
    char* end = nullptr;
    const long n = std::strtol(argv[2], &end, 10);
    size = end != argv[2] && *end == '\0' && n >= SMALLEST && n <= LARGEST ? static_cast<int>(n) : 0;
  }
  if ((argc != 2 && argc != 3) || size == 0) {
    std::fprintf(stderr, "usage: hk-make-icon OUT.png [SIZE, %d to %d pixels]\n", SMALLEST, LARGEST);
    return 2;
  }
  // Design pixels per pixel drawn: exactly 1 at the design's own size.
  const double scale = static_cast<double>(SIZE) / size;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(size) * size * 3);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      Colour sum{0, 0, 0};
      for (int sy = 0; sy < SUB; ++sy)
        for (int sx = 0; sx < SUB; ++sx) {
          const Colour c = sample((px + (sx + 0.5) / SUB) * scale, (py + (sy + 0.5) / SUB) * scale);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      const double n = SUB * SUB;
      rgb.push_back(channel(sum.r / n));
      rgb.push_back(channel(sum.g / n));
      rgb.push_back(channel(sum.b / n));
    }
  if (!pc::write_png_rgb(argv[1], size, size, rgb)) {
    std::fprintf(stderr, "hk-make-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
