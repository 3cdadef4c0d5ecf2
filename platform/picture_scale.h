// Where the picture stands in a drawable area, and how a mode's pixels get there evenly: the
// picture is the largest 4:3 area, as on a PC monitor. When it is a whole multiple of the mode
// across and down, every pixel is simply repeated (nearest neighbour). Otherwise ("sharp
// bilinear") the pixels are first repeated by the largest whole factors into an intermediate
// image and that image is scaled to the picture with linear filtering, so that every pixel of
// the mode gets the same size and at most one soft edge.
#pragma once
#include <cstdint>

#include "platform/graphics.h"

namespace pc {

struct PictureRect {
  int x, y, w, h;
};

struct PictureScaling {
  PictureRect picture;     // in the drawable, centred; empty when there is nothing to draw into
  int factor_x, factor_y;  // whole factors of the repetition, at least 1
  int image_w, image_h;    // the repeated image: the mode's size times the factors
  bool linear;             // false: the picture is a whole multiple of the mode (factors 1: its
                           // pixels are repeated picture.w / width times across, picture.h /
                           // height down); true: the image is scaled to the picture with filtering
};

// For a drawable of the given size (pixels) and a mode of width x height pixels.
PictureScaling picture_scaling(int drawable_w, int drawable_h, int width, int height);

// The mode's pixel under the drawable's pixel (x, y) when it lies on the picture of a mode of
// width x height pixels: column (x - picture.x) * width / picture.w, rounded down, and so for the
// row; false off the picture.
bool picture_pixel(const PictureRect& picture, int width, int height, std::int64_t x, std::int64_t y,
                   int& mode_x, int& mode_y);

// 0xAARRGGBB of a palette entry; invert gives its opposite (white for black), for the visible bell.
std::uint32_t argb_of(const RGB63& c, bool invert = false);

// Pixel rule: output pixel (x, y), 0 <= x < width * fx, 0 <= y < height * fy, is the colour of
// source pixel (x / fx, y / fy); palette indices count by their low four bits; out_pitch counts
// pixels; nothing outside the enlarged size is written.
void enlarge_indexed(const std::uint8_t* indices, int width, int height, const RGB63* palette, int fx,
                     int fy, bool invert, std::uint32_t* out, int out_pitch);
// The same for 0xAARRGGBB source pixels (in_pitch counts pixels).
void enlarge_argb(const std::uint32_t* in, int width, int height, int in_pitch, int fx, int fy,
                  bool invert, std::uint32_t* out, int out_pitch);

// Sharp bilinear on the processor: the mode's pixels repeated by the scaling's factors and that
// image scaled to the picture's w x h pixels with linear filtering. Pixel rule: output pixel
// (x, y) samples the repeated image at u = (x + 1/2) image_w / w - 1/2 (kept within the image),
// between its pixels floor(u) and floor(u) + 1 with the weight f of u's fraction in 1/256
// (rounded down), each channel (a (256 - f) + b f) / 256 rounded down; rows likewise, columns
// first. Where both pixels come from the same mode pixel it is that pixel unchanged.
void sharp_bilinear_indexed(const std::uint8_t* indices, int width, int height, const RGB63* palette,
                            const PictureScaling& scaling, bool invert, std::uint32_t* out, int out_pitch);
void sharp_bilinear_argb(const std::uint32_t* in, int width, int height, int in_pitch,
                         const PictureScaling& scaling, bool invert, std::uint32_t* out, int out_pitch);

} // namespace pc
