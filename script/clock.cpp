// The scripted PC clock: a day count and the second of that day.
#include "script/clock.h"

#include <algorithm>
#include <cstdint>

#include "script/calendar.h"

namespace replay {

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;

// The clock stays within years -999999..999999, however long it steps.
const std::int64_t FIRST_DAY = days_from_civil(-999999, 1, 1);
const std::int64_t LAST_DAY = days_from_civil(999999, 12, 31);

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

struct ClockState {
  int step_seconds = 0;
  std::int64_t day = 0;    // days since 1970-01-01
  std::int64_t second = 0; // of the day
};

ClockState clock;

} // namespace

bool parse_clock_text(std::string_view text, ClockStart& start) {
  if (text.size() != 16 && text.size() != 19) return false;
  const auto digits = [&](std::size_t at, std::size_t n, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      value = value * 10 + (text[i] - '0');
    }
    return true;
  };
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') return false;
  int second = 0;
  if (text.size() == 19 && (text[16] != ':' || !digits(17, 2, second))) return false;
  int year, month, day, hour, minute;
  if (!digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day) || !digits(11, 2, hour) ||
      !digits(14, 2, minute))
    return false;
  if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return false;
  start.year = year;
  start.month = month;
  start.day = day;
  start.hour = hour;
  start.minute = minute;
  start.second = second;
  return true;
}

void start_clock(const ClockStart& start) {
  clock = ClockState{};
  clock.step_seconds = start.step_seconds;
  clock.day = std::clamp(days_from_civil(start.year, std::clamp(start.month, 1, 12), 1) + start.day - 1,
                         FIRST_DAY, LAST_DAY);
  clock.second = std::clamp<std::int64_t>(
      std::int64_t(start.hour) * 3600 + std::int64_t(start.minute) * 60 + start.second, 0,
      SECONDS_PER_DAY - 1);
}

pc::Date clock_date() {
  const CivilDate d = civil_from_days(clock.day);
  return {static_cast<int>(d.year), d.month, d.day, day_of_week(clock.day)};
}

pc::Time clock_time() {
  const pc::Time now{static_cast<int>(clock.second / 3600), static_cast<int>(clock.second / 60 % 60),
                     static_cast<int>(clock.second % 60), 0};
  const std::int64_t total = clock.second + clock.step_seconds;
  clock.day += floor_div(total, SECONDS_PER_DAY);
  clock.second = total - floor_div(total, SECONDS_PER_DAY) * SECONDS_PER_DAY;
  if (clock.day < FIRST_DAY) {
    clock.day = FIRST_DAY;
    clock.second = 0;
  } else if (clock.day > LAST_DAY) {
    clock.day = LAST_DAY;
    clock.second = SECONDS_PER_DAY - 1;
  }
  return now;
}

} // namespace replay
