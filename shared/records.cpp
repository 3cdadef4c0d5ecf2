// The shared records, one instance each.
#include "shared/records.h"

SkySettings settings;
DisplayGeometry geometry;
PlanetTable planet_table;
std::int16_t last_key;
int current_field;

void reopen_latitude_field() {
  current_field = 1;
  last_key = key::ShiftTab;
}

bool latitude_field_reopened() { return last_key == key::ShiftTab; }

void reset_shared_records() {
  settings = {};
  geometry = {};
  for (PlanetEntry& entry : planet_table) entry = {};
  last_key = 0;
  current_field = 0;
}
