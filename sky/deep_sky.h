// The real sky's deep-sky objects (generated into sky/deep_sky_data.cpp by
// tools/make_catalogue.py) and their drawing.
#pragma once
#include <cstdint>

// How an object is drawn, by the source's object type.
enum class DeepSkyKind : std::uint8_t {
  Galaxy,          // an ellipse (a circle of the mean size without a position angle)
  OpenCluster,     // a dotted circle
  GlobularCluster, // a circle, with a cross once it is large
  Nebula,          // a square
  PlanetaryNebula, // a circle with four spokes
};

struct DeepSkyObject {
  const char* name;         // "M31", or the source's designation in plain characters
  DeepSkyKind kind;
  const char* source_type;  // the source's type code ("s", "oc", "gc", "sfr", ...)
  std::int32_t ra_e4deg;    // J2000 right ascension, 1/10000 degree, 0 <= value < 3,600,000
  std::int32_t dec_e4deg;   // J2000 declination, 1/10000 degree, north positive
  std::int16_t magnitude;   // visual magnitude x 100; 9999 when the source gives none
  double major_arcmin;      // diameters; 0 when the source gives none
  double minor_arcmin;
  std::int16_t position_angle_deg; // of the major axis, north through east; -1: none known
  const char* english_name; // the source's common name, "" when none
};

extern const int DEEP_SKY_COUNT;
extern const DeepSkyObject DeepSkyObjects[];
