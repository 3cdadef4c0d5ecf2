// The stars a drawing takes: the catalogue's 864 records, and in the real sky also the added
// stars (sky/added_stars.h), both down to the limiting magnitude. Star indices: 1..864 the
// records, 865.. the added stars in their table's order (brightest first).
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/astro.h"
#include "astro/real_sky_engine.h"

#include "sky/added_stars.h"
#include "sky/catalogue.h"
#include "sky/real_sky_options.h"

constexpr int FIRST_ADDED_STAR = STAR_COUNT + 1;
constexpr int ALL_STAR_COUNT = STAR_COUNT + ADDED_STAR_COUNT;

// The look of a star fainter than the faintest class (magnitude 6.00 and beyond): one pixel of
// FAINT_STAR_COLOUR, the dark grey below every class's colour (draw_star_dot's code 9).
constexpr int FAINT_STAR_CODE = 9;
constexpr int FAINT_STAR_COLOUR = 8;
// star_code of a star the drawing leaves out (beyond the limit).
constexpr int STAR_NOT_DRAWN = -1;

// The look of a star of the catalogue's magnitude (hundredths): 15, 5, 7, 4, 8, or 0 (not drawn).
int magnitude_class(std::int16_t magnitude);

// A star's magnitude x 100 and constellation number, for indices 1..ALL_STAR_COUNT (in the
// header, since every drawing asks them of every star).
inline std::int16_t star_magnitude(int index) {
  if (index <= STAR_COUNT) return StarCatalogue[index].magnitude;
  return AddedStarMagnitude[index - FIRST_ADDED_STAR];
}
inline std::uint8_t star_constellation(int index) {
  if (index <= STAR_COUNT) return StarCatalogue[index].constellation;
  return AddedStarConstellation[index - FIRST_ADDED_STAR];
}
// The Hipparcos number of an added star; 0 for the catalogue's records.
std::int32_t star_hipparcos(int index);
// The J2000 place of an added star, degrees.
double added_star_ra_deg(int index);
double added_star_dec_deg(int index);

// The last index a drawing in the current sky takes: 864 in the default sky; in the real sky the
// last added star of magnitude not above the limit (the added stars come brightest first).
int last_drawn_star();
// The look of star index in the current sky: in the default sky its magnitude_class; in the real
// sky STAR_NOT_DRAWN beyond the limit, its magnitude_class to 5.99 and FAINT_STAR_CODE from 6.00
// (STAR_NOT_DRAWN on a two-colour display, where the faint look would be as bright as any star).
int star_code(int index);
// A limiting magnitude typed by the user: a number from 3.0 to 8.0 with at most one decimal.
// False, and tenths unchanged, for anything else.
bool parse_limit(const std::string& text, int& tenths);

// ---- Zones of the sky for the added stars ----------------------------------------------------

// The added stars grouped by where they stand (J2000): cells 10 degrees high and about 10 degrees
// wide, each with the cap that holds its stars, so that a drawing skips whole cells below the
// horizon or outside the camera's reach.
struct StarZones {
  std::vector<std::uint16_t> zone_of; // by added star, 0-based
  std::vector<Vec3> centre;           // J2000, engine convention
  std::vector<double> radius_rad;     // every star of the cell lies within it of the centre
  std::vector<std::vector<int>> members; // by cell: its added stars (0-based), ascending
};
const StarZones& star_zones();
// How far from the line of sight the camera of the current settings reaches, radians: the film's
// largest radius (atan(24 mm / f) for the linear camera, 24 mm / f for the fish-eye), at most 90
// degrees; 90 degrees for a lens that is not positive.
double camera_reach_rad();
// Which cells may show a star: the caps carried into the frame of date by the matrix from J2000,
// widened by margin_rad, reaching higher above the observer's horizon (zenith of the frame of
// date) than lowest_height_rad and nearer to view than widest_rad. One flag per cell.
void zones_in_reach(const StarZones& zones, const real_sky::Matrix& icrs_to_date, Vec3 zenith,
                    double lowest_height_rad, Vec3 view, double widest_rad, double margin_rad,
                    std::vector<char>& reach);
