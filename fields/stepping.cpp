// The stepping calendar and one step of the date and time, as the stepping fields of row 25 ask
// for it.
#include "fields/stepping.h"

std::int16_t days_in_month(int month, std::int64_t year) {
  switch (month) {
  case 0: // December of the year before
  case 1: case 3: case 5: case 7: case 8: case 10: case 12:
    return 31;
  case 4: case 6: case 9: case 11:
    return 30;
  case 2: {
    const bool leap = year >= 0 ? year % 4 == 0 : (year + 1) % 4 == 0;
    return leap ? 29 : 28;
  }
  default:
    return 0;
  }
}

SteppedTime add_time_step(std::int32_t year, std::int16_t month, std::int16_t day,
                          std::int16_t hour, std::int16_t minute, std::int32_t years_per_step,
                          std::int16_t months_per_step, std::int16_t days_per_step,
                          std::int16_t hours_per_step, std::int16_t minutes_per_step) {
  // Working copies wide enough that no sum of 16- and 32-bit values overflows. With 16-bit
  // arguments every loop below runs at most a few thousand times.
  std::int64_t m = month;
  std::int64_t y = year;
  std::int64_t years = years_per_step;
  std::int64_t months = months_per_step;
  std::int64_t days = days_per_step;
  std::int64_t hours = hours_per_step;

  // 1. Minutes, the carry going into the hours.
  std::int64_t new_minute = std::int64_t{minute} + minutes_per_step;
  while (new_minute > 59) {
    new_minute -= 60;
    ++hours;
  }
  while (new_minute < 0) {
    new_minute += 60;
    --hours;
  }

  // 2. Hours, the carry going into the days.
  std::int64_t new_hour = hour + hours;
  while (new_hour > 23) {
    new_hour -= 24;
    ++days;
  }
  while (new_hour < 0) {
    new_hour += 24;
    --days;
  }

  // 3. Days backwards: borrowing from the month before; going back from January, month 0 is the
  // December of the year before. The step sizes of the fields borrow at most one month; a second
  // borrow from month 0 first turns it into that December.
  std::int64_t new_day = day + days;
  while (new_day < 1) {
    if (m < 1) {
      m += 12;
      --y;
    }
    new_day += days_in_month(static_cast<int>(m - 1), y);
    --m;
  }

  // 4. Days forwards, month by month, into the next year after December.
  while (days_in_month(static_cast<int>(m), y) < new_day) {
    new_day -= days_in_month(static_cast<int>(m), y);
    ++m;
    if (m > 12) {
      m -= 12;
      ++y;
    }
  }

  // 5. Months, the carry going into the years; a month 0 left by step 3 becomes December.
  std::int64_t new_month = m + months;
  while (new_month < 1) {
    new_month += 12;
    --years;
  }
  while (new_month > 12) {
    new_month -= 12;
    ++years;
  }

  // 6. Years. There is no year 0 between 1 BC (-1) and AD 1: a step from a positive year down
  // to 0 or below goes one year further, and so does a step from a negative year up to 0 or above.
  std::int64_t new_year = y + years;
  if (y > 0 && new_year <= 0) {
    --new_year;
  } else if (year < 0 && new_year >= 0) {
    ++new_year;
  }

  // 7. A day beyond the end of the new month becomes its last day.
  const std::int16_t last_day = days_in_month(static_cast<int>(new_month), new_year);
  if (last_day < new_day) new_day = last_day;

  return {new_year, static_cast<std::int16_t>(new_month), static_cast<std::int16_t>(new_day),
          static_cast<std::int16_t>(new_hour), static_cast<std::int16_t>(new_minute)};
}
