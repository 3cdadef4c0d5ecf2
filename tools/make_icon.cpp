// Draws the program's 48 x 48 icon: stars of a lit constellation and a "+" cursor on a dark blue
// disc. Usage: hk-make-icon OUT.png (the committed icon is install/hemelkam.png).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/png_io.h"

namespace {

constexpr int SIZE = 48;
constexpr int SUB = 4; // samples per pixel along each axis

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
  if (argc != 2) {
    std::fprintf(stderr, "usage: hk-make-icon OUT.png\n");
    return 2;
  }
  std::vector<std::uint8_t> rgb;
  rgb.reserve(SIZE * SIZE * 3);
  for (int py = 0; py < SIZE; ++py)
    for (int px = 0; px < SIZE; ++px) {
      Colour sum{0, 0, 0};
      for (int sy = 0; sy < SUB; ++sy)
        for (int sx = 0; sx < SUB; ++sx) {
          const Colour c = sample(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      const double n = SUB * SUB;
      rgb.push_back(channel(sum.r / n));
      rgb.push_back(channel(sum.g / n));
      rgb.push_back(channel(sum.b / n));
    }
  if (!pc::write_png_rgb(argv[1], SIZE, SIZE, rgb)) {
    std::fprintf(stderr, "hk-make-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
