// The records every part of the planetarium shares: the sky settings, the display geometry, the
// planet table, the last key and the current field. All of them are global, one instance each,
// zero at start.
#pragma once
#include <cstdint>

#include "platform/keyboard.h"

struct SkySettings {
  std::int16_t latitude;      // whole degrees, north positive
  double latitude_rad;        // latitude in radians, always equal to it
  std::int32_t year;          // calendar year; 0 and negative years are legal
  std::int16_t month;         // 1..12
  std::int16_t day;           // 1..31
  std::int16_t hour;          // 0..23, local mean solar time
  std::int16_t minute;        // 0..59
  double focal_length;        // millimetres of the simulated lens
  double view_direction;      // degrees of azimuth from North (90 East, 180 South)
  double view_height;         // degrees above the horizon (90 straight up)
  double view_height_rad;     // view_height in radians, always equal to it
  bool linear_projection;     // true: ideal camera, false: fish-eye
  bool show_sun;
  bool show_planets;
  bool auto_step;
  bool clock_follow;
  std::int32_t step_years;
  std::int16_t step_months;
  std::int16_t step_days;
  std::int16_t step_hours;
  std::int16_t step_minutes;
  // The observer's latitude with its decimals (--latitude), which the real sky takes for as long
  // as the latitude field holds its rounding; a different value stored in the field replaces it.
  double latitude_exact_deg;
  // The real sky's seconds within the minute field (0 <= s < 60): the local mean time's of the
  // PC clock reading that set the date and time (the start values, each clock-follow drawing);
  // 0 once a different date or time is stored in a field. The default sky keeps whole minutes.
  double second;
};

struct DisplayGeometry {
  std::int16_t driver;
  std::int16_t mode;
  std::int16_t screen_width;
  std::int16_t screen_height;
  std::int16_t column_width;
  std::int16_t row_height;
  std::int16_t frame_width;
  std::int16_t frame_height;
  std::int16_t frame_left;
  std::int16_t frame_right;
  std::int16_t frame_top;
  std::int16_t frame_bottom;
  double centre_x;
  double centre_y;
  double pixels_per_mm_x;
  double pixels_per_mm_y; // negative: screen rows grow downwards
  bool colour_display;
  bool page_flipping;
  std::int32_t page_counter;
};

struct PlanetEntry {
  char letter;          // key of the planet model
  std::int16_t colour;  // drawing colour
};

// The planetarium reads whole key presses and names their codes as the platform does.
namespace key = pc::key;
using pc::read_key;

extern SkySettings settings;
extern DisplayGeometry geometry;
// The eight planets, entries 1..8 (Venus .. Pluto); entry 0 is unused.
using PlanetTable = PlanetEntry[9];
extern PlanetTable planet_table;
extern std::int16_t last_key;
extern int current_field;

// Hands the main loop back to the first field: current_field 1 and last_key Shift-Tab, so that
// the loop's next turn steps back from field 1 and opens the latitude field.
void reopen_latitude_field();
// Whether the last key is the one reopen_latitude_field leaves (the lookup reads it as the sign
// that a pause ended it).
bool latitude_field_reopened();

// The records above back to zero, as at the start of a run.
void reset_shared_records();
