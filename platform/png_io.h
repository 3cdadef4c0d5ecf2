// PNG files of 8-bit RGB pixels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {
// The PNG file's bytes; empty when the picture cannot be encoded.
std::vector<std::uint8_t> encode_png_rgb(int width, int height, const std::vector<std::uint8_t>& rgb);
bool write_png_rgb(const std::string& path, int width, int height,
                   const std::vector<std::uint8_t>& rgb);
bool read_png_rgb(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb);
} // namespace pc
