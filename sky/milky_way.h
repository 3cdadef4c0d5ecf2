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

// The Milky Way's look: each level a denser 8 x 8 ordered dither (out of 64 pixels) in one dim
// colour, under every star's colour; on two-colour displays a sparse dither of colour 1.
constexpr int MILKY_WAY_COLOUR = 9;
constexpr int MILKY_WAY_DENSITY[MILKY_WAY_LEVELS] = {5, 10, 16, 23, 31};
constexpr int MILKY_WAY_TWO_COLOUR_DENSITY[MILKY_WAY_LEVELS] = {1, 2, 3, 4, 6};
// The real sky's palette: entry 9 (light blue, Neptune's) becomes the Milky Way's dim blue-grey
// on 16-colour displays, on the 0..63 scale.
constexpr int MILKY_WAY_RGB[3] = {13, 14, 22};
void apply_real_sky_palette();

struct PreparedProjection;
// Draws the Milky Way under the picture of the real sky, clipped at the horizon and to the photo
// frame, in the projection of the current settings: camera is the drawing's, prepared in its
// observer frame of date (real_sky_state holds the moment), levels 1 to 5 in turn. Returns the
// number of pixels set.
int draw_milky_way(const PreparedProjection& camera);
