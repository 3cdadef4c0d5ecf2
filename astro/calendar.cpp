// The day count over the Julian and Gregorian calendars and the years before Christ.
#include <algorithm>
#include <cstdint>

#include "astro/astro.h"
#include "astro/constants.h"

using namespace astro;

namespace {

// Leap-day term and count of a date of the Gregorian regime (from 5 October 1582 on).
std::int32_t gregorian_count(std::int32_t d, std::int32_t m, std::int32_t y) {
  const std::int32_t t = m < 3 ? (y - 1201) / 400 - (y - 1501) / 100 + (y - 1581) / 4
                               : (y - 1200) / 400 - (y - 1500) / 100 + (y - 1580) / 4;
  return 365 * (y - 1581) + t + MONTH_START_DAYS[m] + d + GREGORIAN_COUNT_OFFSET;
}

// Count of a date of the Julian regime (years 1 up to 4 October 1582).
std::int32_t julian_count(std::int32_t d, std::int32_t m, std::int32_t y) {
  const std::int32_t t = m < 3 ? (y - 1) / 4 : y / 4;
  return 365 * (y - 1) + t + MONTH_START_DAYS[m] + d - 1;
}

// Count of a date in a year <= 0: a Gregorian-kind leap rule counted backwards from 1 January 1.
// The truncating divisions of the negative Y2 and the correction step work together; year 0 comes
// out exactly like year 1.
std::int32_t before_christ_count(std::int32_t d, std::int32_t m, std::int32_t y) {
  const std::int32_t y1 = y + 1;
  const std::int32_t y2 = m < 3 ? y1 : y1 + 1;
  const std::int32_t t = y2 / 4 - y2 / 100 + y2 / 400;
  std::int32_t n = 365 * y + t + MONTH_START_DAYS[m] + d - 1;
  if (y1 < 0 || (y1 == 0 && m < 3)) n -= 1;
  return n;
}

} // namespace

// day_number: the day count of a date.
//   day    any value a 16-bit day holds; a day beyond the month's end counts on into the next
//          month (31 April = 1 May)
//   month  1..12
//   year   -9999..99999; 0 and negative years are legal (-1 is the year before 1)
//   result days since 1 January of the year 1 (Julian), which is day 0; for dates from then on it
//          equals the Julian Day Number minus 1 721 424.
// No caller passes values outside these ranges; such values are clipped to them, so that the
// month table is never read outside its bounds and no 32-bit step can overflow.
std::int32_t day_number(std::int32_t day, std::int32_t month, std::int32_t year) {
  const std::int32_t d = std::clamp<std::int32_t>(day, INT16_MIN, INT16_MAX);
  const std::int32_t m = std::clamp<std::int32_t>(month, 1, 12);
  const std::int32_t y = std::clamp<std::int32_t>(year, FIRST_YEAR, LAST_YEAR);
  if (y > REFORM_YEAR || (y == REFORM_YEAR && m > REFORM_MONTH) ||
      (y == REFORM_YEAR && m == REFORM_MONTH && d >= REFORM_SWITCH_DAY))
    return gregorian_count(d, m, y);
  if (y >= 1) return julian_count(d, m, y);
  return before_christ_count(d, m, y);
}

// days_between: the number of days from the second date to the first.
//   day1, month1, year1  the first date (day and month widened to 32 bits)
//   day2, month2, year2  the second date
//   result               day_number of the first minus day_number of the second; negative when
//                        the first date lies before the second
std::int32_t days_between(std::int16_t day1, std::int16_t month1, std::int32_t year1,
                          std::int16_t day2, std::int16_t month2, std::int32_t year2) {
  return day_number(day1, month1, year1) - day_number(day2, month2, year2);
}
