// The Milky Way's brightness contours for the real sky (generated into sky/milky_way_data.cpp by
// tools/make_catalogue.py) and their drawing.
#pragma once
#include <cstdint>

// One closed ring of a contour level: its vertices first .. first + count - 1 of
// MilkyWayVertices (the last joins the first again). A level is the even-odd union of its rings.
struct MilkyWayRing {
  std::uint8_t level; // 1 (faintest) .. 5 (brightest)
  std::int16_t first;
  std::int16_t count;
};
constexpr int MILKY_WAY_LEVELS = 5;

extern const int MILKY_WAY_RING_COUNT;
extern const int MILKY_WAY_VERTEX_COUNT;
extern const MilkyWayRing MilkyWayRings[];
// Right ascension and declination (J2000, 1/10000 degree) of each vertex in turn.
extern const std::int32_t MilkyWayVertices[];
