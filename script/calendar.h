// The proleptic Gregorian calendar of the scripted clock: dates as days since 1970-01-01.
#pragma once
#include <cstdint>

namespace replay {

struct CivilDate {
  std::int64_t year;
  int month; // 1..12
  int day;   // 1..31
};

// Days since 1970-01-01 of a date (month 1..12, day counted on from the month's first).
std::int64_t days_from_civil(std::int64_t year, int month, int day);
// The date of a day count since 1970-01-01.
CivilDate civil_from_days(std::int64_t days);
// 0 = Sunday .. 6 = Saturday.
int day_of_week(std::int64_t days);
// The days of a month (1..12) of a year: 28 to 31.
int days_in_month(std::int64_t year, int month);

} // namespace replay
