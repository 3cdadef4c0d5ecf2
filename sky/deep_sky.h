// The real sky's deep-sky objects (generated into sky/deep_sky_data.cpp by
// tools/make_catalogue.py) and their drawing.
#pragma once
#include <cstdint>
#include <vector>

#include "astro/astro.h"

// How an object is drawn, by the source's object type.
enum class DeepSkyKind : std::uint8_t {
  Galaxy,          // an ellipse (a circle of the mean size without a position angle)
  OpenCluster,     // a dotted circle
  GlobularCluster, // a circle, with a cross once it is large
  Nebula,          // a square
  PlanetaryNebula, // a circle with four spokes
};

constexpr std::int16_t DEEP_SKY_NO_MAGNITUDE = 9999;

struct DeepSkyObject {
  const char* name;         // "M31", or the source's designation in plain characters
  DeepSkyKind kind;
  const char* source_type;  // the source's type code ("s", "oc", "gc", "sfr", ...)
  std::int32_t ra_e4deg;    // J2000 right ascension, 1/10000 degree, 0 <= value < 3,600,000
  std::int32_t dec_e4deg;   // J2000 declination, 1/10000 degree, north positive
  std::int16_t magnitude;   // visual magnitude x 100; DEEP_SKY_NO_MAGNITUDE when the source gives none
  double major_arcmin;      // diameters; 0 when the source gives none
  double minor_arcmin;
  std::int16_t position_angle_deg; // of the major axis, north through east; -1: none known
  const char* english_name; // the source's common name, "" when none
};

extern const int DEEP_SKY_COUNT;
extern const DeepSkyObject DeepSkyObjects[];

// ---- Drawing -------------------------------------------------------------------------------

// The colours of the kinds, shared with the planets' dots (2 x 2 blocks, which no symbol is):
// galaxies light magenta (Mercury's), clusters light cyan (Jupiter's), nebulae light green
// (Saturn's); on two-colour displays colour 1.
constexpr int GALAXY_COLOUR = 13;
constexpr int CLUSTER_COLOUR = 11;
constexpr int NEBULA_COLOUR = 10;
// Every symbol is at least this many pixels from its centre to its outline.
constexpr int DEEP_SKY_MIN_RADIUS = 2;
// A globular cluster gets its cross from this diameter in pixels on (smaller, it would look like
// the cursor's "+").
constexpr int GLOBULAR_CROSS_FROM = 11;
// A planetary nebula's diagonal spokes reach this many pixels beyond its circle.
constexpr int SPOKE_LENGTH = 2;
// F3 names the object drawn nearest the cursor's cross within this many pixels (of a 640 x 480
// screen).
constexpr double DEEP_SKY_NAMING_REACH = 8.0;

// One object in the last drawing of the real sky.
struct DeepSkyPlace {
  Vec3 apparent;       // apparent place of date, unrefracted, engine convention
  bool drawn;          // its symbol is on the picture
  std::int16_t x, y;   // the symbol's centre
  double diameter_deg; // the diameter drawn (the major one at a position angle, else the mean of
                       // the two), degrees; 0 when the source gives none
};
// Entries 0..DEEP_SKY_COUNT - 1 of the last real-sky drawing; empty before it.
extern std::vector<DeepSkyPlace> deep_sky_places;

// A symbol's shape on the screen: radii in pixels along the major and minor axis, measured in
// pixels of the screen's width, the screen angle of the major axis (radians from the x axis
// toward +y, screen rows downward), and the height of a pixel in widths (DisplayGeometry's
// pixels_per_mm_x / |pixels_per_mm_y|).
struct SymbolShape {
  double major_px, minor_px, angle_rad, aspect;
};
// Pixel rule of every symbol: with X = dx and Y = dy * aspect for the pixel (cx + dx, cy + dy)
// and q = ((X cos t + Y sin t) / a)^2 + ((-X sin t + Y cos t) / b)^2, the pixels with q <= 1 are
// inside; the outline is every inside pixel with a 4-neighbour outside. Galaxy: the outline.
// Open cluster: the outline pixels whose angle atan2(Y, X) lies in an even one of n equal
// sectors, n = 2 max(4, round(pi a / 2)) (dots and gaps about two pixels long). Globular: the
// outline, and once 2 a + 1 >= GLOBULAR_CROSS_FROM the inside pixels of row cy and of column cx.
// Nebula: the square of half-sides round(a) and round(a / aspect): its border pixels. Planetary
// nebula: the outline of the circle of radius a, and four diagonal spokes (unlike the cursor's
// "+"): with d the last j for which (j, j) is inside, the pixels (cx +- (d + k), cy +- (d + k)) for
// k = 1..SPOKE_LENGTH. Every pixel in the colour through put_pixel_clamped,
// and only those strictly inside the rectangle left < x < right, top < y < bottom.
struct ClipBox {
  int left, top, right, bottom;
};
int draw_deep_sky_symbol(DeepSkyKind kind, int cx, int cy, const SymbolShape& shape, int colour,
                         const ClipBox& clip);

// Draws every deep-sky object of the real sky on the picture, its centre above the horizon and
// on the picture, at its true size (at least DEEP_SKY_MIN_RADIUS), and fills deep_sky_places:
// frame is the drawing's observer frame, camera the drawing's, prepared in it. Returns the number
// drawn.
int draw_deep_sky(const ViewFrame& frame, const PreparedProjection& camera);
