// The real sky's options from the command line or the page's address, with the limiting
// magnitude's range; the default sky reads only `on`.
#pragma once

#include "astro/constants.h"

// The limiting magnitude of the real sky, in tenths: 3.0 to 8.0, 6.5 unless the user sets it.
constexpr int LIMIT_LOWEST_TENTHS = 30;
constexpr int LIMIT_HIGHEST_TENTHS = 80;
constexpr int LIMIT_DEFAULT_TENTHS = 65;

// The command line's choice: the default sky (off) or the real one, and the observer's
// longitude, which the real sky needs (the program's own model has none).
struct RealSkyOptions {
  bool on = false;
  double longitude_deg = astro::DEFAULT_LONGITUDE_DEG; // east positive
  // The start latitude of the command line, north positive, decimal: both skies start with its
  // rounding in the latitude field, the real sky draws it whole (settings.latitude_exact_deg).
  double latitude_deg = astro::DEFAULT_LATITUDE_DEG;
  // The PC clock's time zone: the system's, or a fixed offset from UT (minutes, east positive),
  // as where the clock's start came from (a shared link of the browser version).
  bool zone_fixed = false;
  int utc_offset_min = 0;
  // What the real sky draws besides the stars to the limiting magnitude (tenths).
  int limit_tenths = LIMIT_DEFAULT_TENTHS;
  bool milky_way = true;
  bool deep_sky = true;
};
extern RealSkyOptions real_sky_options;
