// The shared records, one instance each.
#include "shared/records.h"

SkySettings settings;
DisplayGeometry geometry;
PlanetTable planet_table;
std::int16_t last_key;
int current_field;

void reset_shared_records() {
  settings = {};
  geometry = {};
  for (PlanetEntry& entry : planet_table) entry = {};
  last_key = 0;
  current_field = 0;
}
