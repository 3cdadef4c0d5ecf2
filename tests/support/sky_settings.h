// The latitude and the date and time of the settings set as a test needs them, as typing them
// into their fields would leave them (the latitude's radians with its degrees).
#pragma once
#include <cstdint>

#include "astro/astro.h"
#include "shared/records.h"

inline void set_latitude(int degrees) {
  settings.latitude = static_cast<std::int16_t>(degrees);
  settings.latitude_rad = deg_to_rad(degrees);
}

inline void set_time(int year, int month, int day, int hour, int minute) {
  settings.year = year;
  settings.month = static_cast<std::int16_t>(month);
  settings.day = static_cast<std::int16_t>(day);
  settings.hour = static_cast<std::int16_t>(hour);
  settings.minute = static_cast<std::int16_t>(minute);
}
