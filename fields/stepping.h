// The stepping calendar and one step of the date and time.
#pragma once
#include <cstdint>

// A date and time after one step (a step beyond the years a date may carry, astro::FIRST_YEAR to
// astro::LAST_YEAR, ends the automatic stepping). The year is wider than the settings' year so that a step out
// of range can be seen and refused before anything is stored.
struct SteppedTime {
  std::int64_t year;
  std::int16_t month; // 1..12
  std::int16_t day;   // 1..days_in_month(month, year)
  std::int16_t hour;  // 0..23
  std::int16_t minute; // 0..59
};

// Days of a month in the stepping calendar, a plain four-year rule without century exceptions.
// month: 0 (December of the year before) and 1..12; any other month has 0 days.
// year: historical count for negative years (-1 is the year before 1, so -1, -5, ... are leap
// years), and 0, 4, 8, ... leap years as well.
std::int16_t days_in_month(int month, std::int64_t year);

// The date and time one step later: the step sizes added from minutes up to years, every carry
// going into the next larger unit, a day beyond the end of the new month cut back to its last
// day, and the year 0 left out in both directions (1 - 1 year gives -1, -1 + 1 year gives 1).
// Pure: reads only its arguments.
SteppedTime add_time_step(std::int32_t year, std::int16_t month, std::int16_t day,
                          std::int16_t hour, std::int16_t minute, std::int32_t years_per_step,
                          std::int16_t months_per_step, std::int16_t days_per_step,
                          std::int16_t hours_per_step, std::int16_t minutes_per_step);
