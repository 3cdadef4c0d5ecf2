// The picture's place and its even enlargement by whole factors.
#include "platform/picture_scale.h"

#include <algorithm>
#include <cstring>

#include "platform/render.h"

namespace pc {

namespace {

constexpr std::uint32_t OPAQUE = 0xFF000000u;
constexpr std::uint32_t COLOUR_BITS = 0x00FFFFFFu;

// Writes one enlarged row fy times: the first from the pixels, the rest as copies of it.
template <typename Pixel>
void enlarge_rows(int width, int height, int fx, int fy, std::uint32_t* out, int out_pitch, Pixel pixel) {
  const std::size_t row_bytes = static_cast<std::size_t>(width) * fx * sizeof(std::uint32_t);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* first = out + static_cast<std::size_t>(y) * fy * out_pitch;
    std::uint32_t* p = first;
    if (fx == 1) {
      for (int x = 0; x < width; ++x) p[x] = pixel(x, y);
    } else if (fx == 2) {
      for (int x = 0; x < width; ++x, p += 2) p[0] = p[1] = pixel(x, y);
    } else {
      for (int x = 0; x < width; ++x, p += fx) std::fill(p, p + fx, pixel(x, y));
    }
    for (int r = 1; r < fy; ++r) std::memcpy(first + static_cast<std::size_t>(r) * out_pitch, first, row_bytes);
  }
}

} // namespace

PictureScaling picture_scaling(int drawable_w, int drawable_h, int width, int height) {
  PictureScaling s{{0, 0, 0, 0}, 1, 1, std::max(width, 0), std::max(height, 0), false};
  if (drawable_w <= 0 || drawable_h <= 0 || width <= 0 || height <= 0) return s;
  // The largest 4:3 area of the drawable.
  std::int64_t w = drawable_w, h = drawable_h;
  if (w * 3 > h * 4)
    w = h * 4 / 3;
  else
    h = w * 3 / 4;
  s.picture = {static_cast<int>((drawable_w - w) / 2), static_cast<int>((drawable_h - h) / 2),
               static_cast<int>(w), static_cast<int>(h)};
  s.factor_x = static_cast<int>(std::max<std::int64_t>(1, w / width));
  s.factor_y = static_cast<int>(std::max<std::int64_t>(1, h / height));
  const bool whole = w % width == 0 && h % height == 0;
  // Whole factors: the display repeats the mode's pixels itself; nothing to enlarge here.
  if (whole) {
    s.factor_x = s.factor_y = 1;
  }
  s.image_w = width * s.factor_x;
  s.image_h = height * s.factor_y;
  s.linear = !whole;
  return s;
}

bool picture_pixel(const PictureRect& picture, int width, int height, std::int64_t x, std::int64_t y,
                   int& mode_x, int& mode_y) {
  if (picture.w <= 0 || picture.h <= 0 || width <= 0 || height <= 0) return false;
  const std::int64_t dx = x - picture.x, dy = y - picture.y;
  if (dx < 0 || dy < 0 || dx >= picture.w || dy >= picture.h) return false;
  mode_x = static_cast<int>(dx * width / picture.w);
  mode_y = static_cast<int>(dy * height / picture.h);
  return true;
}

std::uint32_t argb_of(const RGB63& c, bool invert) {
  const std::uint32_t pixel = OPAQUE | std::uint32_t(level_63_to_255(c.r)) << 16 |
                              std::uint32_t(level_63_to_255(c.g)) << 8 | std::uint32_t(level_63_to_255(c.b));
  return invert ? pixel ^ COLOUR_BITS : pixel;
}

void enlarge_indexed(const std::uint8_t* indices, int width, int height, const RGB63* palette, int fx,
                     int fy, bool invert, std::uint32_t* out, int out_pitch) {
  if (width <= 0 || height <= 0 || fx < 1 || fy < 1) return;
  // Every byte value gets a colour, so a stray byte can never read past the palette.
  std::uint32_t lookup[256];
  for (int i = 0; i < 256; ++i) lookup[i] = argb_of(palette[i & 15], invert);
  enlarge_rows(width, height, fx, fy, out, out_pitch, [&](int x, int y) {
    return lookup[indices[static_cast<std::size_t>(y) * width + x]];
  });
}

void enlarge_argb(const std::uint32_t* in, int width, int height, int in_pitch, int fx, int fy,
                  bool invert, std::uint32_t* out, int out_pitch) {
  if (width <= 0 || height <= 0 || fx < 1 || fy < 1) return;
  const std::uint32_t flip = invert ? COLOUR_BITS : 0u;
  enlarge_rows(width, height, fx, fy, out, out_pitch, [&](int x, int y) {
    return in[static_cast<std::size_t>(y) * in_pitch + x] ^ flip;
  });
}

} // namespace pc
