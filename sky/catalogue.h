// The built-in star catalogue: 864 stars grouped by constellation number 1..89.
#pragma once
#include <cstdint>

struct StarRecord {
  double right_ascension; // hours, 0 <= value < 24, J2000
  double declination;     // degrees, north positive
  std::int16_t magnitude; // visual magnitude x 100
  std::uint8_t star_class;
  std::uint8_t constellation; // 1..89
  std::uint8_t letter;        // code page 437 glyph of the Bayer letter, 32 when none
};

constexpr int STAR_COUNT = 864;

// Records 1..864; StarCatalogue[0] is unused.
extern const StarRecord StarCatalogue[STAR_COUNT + 1];
