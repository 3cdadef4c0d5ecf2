// Exact comparison of a picture with a PNG golden under tests/golden/. Goldens are rewritten only
// by tools/update-goldens.sh (which sets HEMELKAM_UPDATE_GOLDENS=1); tests never write them.
#pragma once
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/png_io.h"
#include "platform/render.h"

inline ::testing::AssertionResult matches_golden(const std::string& name, const pc::RgbImage& image) {
  const std::string path = std::string(HK_SOURCE_DIR) + "/tests/golden/" + name;
  const char* update = std::getenv("HEMELKAM_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    if (!pc::write_png_rgb(path, image.width, image.height, image.rgb))
      return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess() << "rewrote " << path;
  }
  int w = 0, h = 0;
  std::vector<std::uint8_t> golden;
  if (!pc::read_png_rgb(path, w, h, golden))
    return ::testing::AssertionFailure() << "cannot read golden " << path
                                         << " (run tools/update-goldens.sh)";
  if (w != image.width || h != image.height)
    return ::testing::AssertionFailure() << name << ": size " << image.width << "x" << image.height
                                         << ", golden " << w << "x" << h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
      if (golden[i] != image.rgb[i] || golden[i + 1] != image.rgb[i + 1] ||
          golden[i + 2] != image.rgb[i + 2])
        return ::testing::AssertionFailure()
               << name << ": first differing pixel at (" << x << ", " << y << "): got ("
               << int(image.rgb[i]) << "," << int(image.rgb[i + 1]) << "," << int(image.rgb[i + 2])
               << "), golden (" << int(golden[i]) << "," << int(golden[i + 1]) << ","
               << int(golden[i + 2]) << ")";
    }
  return ::testing::AssertionSuccess();
}
