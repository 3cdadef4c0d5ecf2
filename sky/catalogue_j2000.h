// The real J2000 places of the catalogue records, for the real sky (the default sky draws the
// catalogue's own values, sky/catalogue.h).
#pragma once
#include "sky/catalogue.h"

struct StarPlace {
  double right_ascension_deg; // J2000, degrees 0..360
  double declination_deg;     // J2000, degrees, north positive
};

// Entries 1..864, the records of StarCatalogue in the same order; entry 0 is unused.
extern const StarPlace StarPlacesJ2000[STAR_COUNT + 1];
