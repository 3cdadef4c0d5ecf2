// The picture's place and its even enlargement by whole factors.
#include "platform/picture_scale.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

// One sample of the filtered scaling: between mode pixels `first` and `second` with the weight of
// the second in 1/256.
struct Tap {
  int first, second;
  std::uint32_t weight;
};

// For each of the `out` output pixels of one direction: the repeated image of `image` pixels
// (each mode pixel `factor` times) sampled at its centre.
void taps_for(int out, int image, int factor, std::vector<Tap>& taps) {
  taps.resize(static_cast<std::size_t>(out));
  const std::int64_t last = (std::int64_t{image} - 1) * 256;
  for (int i = 0; i < out; ++i) {
    // u in 1/256 of an image pixel: ((2 i + 1) image - out) / (2 out).
    const std::int64_t numerator = (2 * std::int64_t{i} + 1) * image - out;
    const std::int64_t u = std::clamp<std::int64_t>(numerator < 0 ? 0 : numerator * 256 / (2 * std::int64_t{out}), 0, last);
    const int i0 = static_cast<int>(u >> 8);
    const int i1 = std::min(i0 + 1, image - 1);
    Tap& t = taps[static_cast<std::size_t>(i)];
    t.first = i0 / factor;
    t.second = i1 / factor;
    t.weight = t.first == t.second ? 0u : static_cast<std::uint32_t>(u & 255);
  }
}

// Each channel (a (256 - weight) + b weight) / 256, red and blue in one product: a channel's
// product stays below 65536, so it never reaches the next channel.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t red_blue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
  const std::uint32_t green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
  return OPAQUE | red_blue | green;
}

// The rows of the mode scaled across once, then each output row one of them or a blend of two.
struct SharpBilinearBuffers {
  std::vector<Tap> columns, rows;
  std::vector<std::uint32_t> across;  // height rows, scaled across where that is not whole
  std::vector<std::uint32_t> blended; // one row blended from two
  std::vector<std::uint32_t> mode;   // an indexed page as pixels
};

SharpBilinearBuffers buffers;

void sharp_bilinear(const std::uint32_t* in, int width, int height, int in_pitch, const PictureScaling& s,
                    std::uint32_t flip, std::uint32_t* out, int out_pitch) {
  const int w = s.picture.w, h = s.picture.h;
  if (width <= 0 || height <= 0 || w <= 0 || h <= 0 || s.factor_x < 1 || s.factor_y < 1) return;
  taps_for(w, width * s.factor_x, s.factor_x, buffers.columns);
  taps_for(h, height * s.factor_y, s.factor_y, buffers.rows);
  // A whole multiple across (EGA's 640 in 1280) needs no filtering across: the rows keep the
  // mode's width, and each finished row is repeated across at the end.
  const bool whole_across = w % width == 0;
  const int across_w = whole_across ? width : w;
  const int repeat = whole_across ? w / width : 1;
  buffers.across.resize(static_cast<std::size_t>(across_w) * height);
  for (int r = 0; r < height; ++r) {
    const std::uint32_t* row = in + static_cast<std::size_t>(r) * in_pitch;
    std::uint32_t* across = buffers.across.data() + static_cast<std::size_t>(r) * across_w;
    if (whole_across) {
      for (int x = 0; x < width; ++x) across[x] = row[x] ^ flip;
      continue;
    }
    for (int x = 0; x < w; ++x) {
      const Tap& t = buffers.columns[static_cast<std::size_t>(x)];
      const std::uint32_t first = row[t.first] ^ flip;
      across[x] = t.weight == 0 ? first : blend(first, row[t.second] ^ flip, t.weight);
    }
  }
  buffers.blended.resize(static_cast<std::size_t>(across_w));
  for (int y = 0; y < h; ++y) {
    const Tap& t = buffers.rows[static_cast<std::size_t>(y)];
    const std::uint32_t* __restrict row = buffers.across.data() + static_cast<std::size_t>(t.first) * across_w;
    if (t.weight != 0) {
      const std::uint32_t* __restrict next = buffers.across.data() + static_cast<std::size_t>(t.second) * across_w;
      std::uint32_t* __restrict blended = buffers.blended.data();
      const std::uint32_t weight = t.weight;
      for (int x = 0; x < across_w; ++x) blended[x] = blend(row[x], next[x], weight);
      row = blended;
    }
    std::uint32_t* o = out + static_cast<std::size_t>(y) * out_pitch;
    if (repeat == 1)
      std::memcpy(o, row, static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    else
      enlarge_rows(across_w, 1, repeat, 1, o, out_pitch, [&](int x, int) { return row[x]; });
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

void sharp_bilinear_indexed(const std::uint8_t* indices, int width, int height, const RGB63* palette,
                            const PictureScaling& scaling, bool invert, std::uint32_t* out, int out_pitch) {
  if (width <= 0 || height <= 0) return;
  buffers.mode.resize(static_cast<std::size_t>(width) * height);
  enlarge_indexed(indices, width, height, palette, 1, 1, invert, buffers.mode.data(), width);
  sharp_bilinear(buffers.mode.data(), width, height, width, scaling, 0u, out, out_pitch);
}

void sharp_bilinear_argb(const std::uint32_t* in, int width, int height, int in_pitch,
                         const PictureScaling& scaling, bool invert, std::uint32_t* out, int out_pitch) {
  sharp_bilinear(in, width, height, in_pitch, scaling, invert ? COLOUR_BITS : 0u, out, out_pitch);
}

} // namespace pc
